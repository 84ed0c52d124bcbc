// The second dissection shipped with the manual: its five pieces, each moved
// by its handle and snapped into the square on the hypotenuse, cover that
// square exactly, whatever the right triangle; the message says so.
#include <gtest/gtest.h>

#include <random>

#include "geometry/description.h"
#include "tests/examples/dissections.h"

using namespace lv::geometry;
using namespace lv::geometry::test;

namespace {

const char* const kPieces[] = {"k1", "k2", "k3", "k4", "k5"};
const char* const kHandles[] = {"h1", "h2", "h3", "h4", "h5"};
const char* const kHome[] = {"m1", "m2", "m3", "m4", "m5"};  // on the squares of the two legs
const char* const kGoal[] = {"n1", "n2", "n3", "n4", "n5"};  // in the square on the hypotenuse
const QString kDone = QStringLiteral("Les 5 pièces recouvrent le carré de l'hypoténuse");
const QString kHomeDone = QStringLiteral("Les 5 pièces recouvrent les carrés des deux côtés de l'angle droit");

class Perigal : public Dissection {
 protected:
  Perigal() : Dissection("perigal.fig", kHandles) {}
};

}  // namespace

TEST_F(Perigal, IsWrittenBackLineForLine) { EXPECT_EQ(f.write(), writtenForm(exampleText("perigal.fig"))); }

TEST_F(Perigal, FivePiecesDroppedInTheSquareOnTheHypotenuseCoverItExactly) {
  EXPECT_TRUE(shownMessages(f).isEmpty());
  struct Shape {
    const char* name;
    Vec2 a, b;
    double c;  // C's place on its segment
  };
  const Shape shapes[] = {
      {"as read", {-2, 0}, {2, 0}, 0.5},
      {"turned and stretched", {-1, -1}, {1.5, 2.5}, 0.1},
      {"legs nearly equal", {-2, 0}, {2, 0}, 1.0},
      {"a short leg", {-3, 0.5}, {3, -0.5}, 0.0},
  };
  std::mt19937 random(15);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(f.movePoint(f.find("A"), s.a));
    ASSERT_TRUE(f.movePoint(f.find("B"), s.b));
    ASSERT_TRUE(f.setParameter(f.find("C"), s.c));
    f.evaluate();
    dropAllNear(kGoal);

    const Vec2 b = *f.point("B"), c = *f.point("C"), h = *f.point("H"), i = *f.point("I");
    const std::vector<Vec2> square{c, b, i, h};
    const double side = distance(b, c);
    std::vector<std::vector<Vec2>> pieces;
    double total = 0;
    for (const char* p : kPieces) {
      const int k = f.find(p);
      ASSERT_TRUE(f.value(k).exists);
      pieces.push_back(f.value(k).pts);
      total += area(f.value(k).pts);
    }
    EXPECT_NEAR(total, side * side, 1e-9 * side * side);
    // Random points of the square and of a band around it: each point of the
    // square in exactly one piece, each point outside in none.
    std::uniform_real_distribution<double> u(-0.2, 1.2);
    int counted = 0;
    for (int n = 0; n < 4000; ++n) {
      const double s1 = u(random), s2 = u(random);
      const Vec2 p = c + s1 * (b - c) + s2 * (h - c);
      bool nearEdge = false;
      int in = 0;
      for (const auto& piece : pieces) {
        nearEdge = nearEdge || distanceToEdges(piece, p) < 1e-9 * side;
        in += inside(piece, p) ? 1 : 0;
      }
      if (nearEdge) continue;
      const bool inSquare = s1 > 0 && s1 < 1 && s2 > 0 && s2 < 1;
      ASSERT_EQ(in, inSquare ? 1 : 0) << "at (" << p.x << ", " << p.y << ")";
      ++counted;
    }
    EXPECT_GT(counted, 3900);
    EXPECT_EQ(shownMessages(f), QStringList{kDone});
    // A screen reader hears each piece in its place.
    std::vector<std::pair<int, int>> handles;
    for (int k = 0; k < 5; ++k) handles.emplace_back(f.find(kHandles[k]), f.find(kPieces[k]));
    EXPECT_EQ(heldInPlace(f, handles), std::vector<bool>(5, true));
  }
  // One piece out of its place takes the message away.
  drop(2, *f.point(kGoal[2]) + Vec2{1, 1});
  EXPECT_TRUE(shownMessages(f).isEmpty());
}

TEST_F(Perigal, PiecesSnapOnlyNearTheirPlacesAndKeyRPutsThemBack) {
  dropAllNear(kHome);
  const std::vector<const char*> corners[] = {{"Z", "Q1", "B", "P1"},
                                              {"Z", "P1", "D", "Q2"},
                                              {"Z", "Q2", "E", "P2"},
                                              {"Z", "P2", "A", "Q1"},
                                              {"C", "A", "G", "F"}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kPieces[i]);
    const std::vector<Vec2>& pts = f.value(f.find(kPieces[i])).pts;
    ASSERT_EQ(pts.size(), corners[i].size());
    for (size_t k = 0; k < pts.size(); ++k) EXPECT_EQ(pts[k], *f.point(corners[i][k]));
  }
  EXPECT_EQ(shownMessages(f), QStringList{kHomeDone});

  // Beyond the snapping distance a piece stays where its handle is dropped;
  // within it, it lies exactly in its place.
  const Vec2 z = *f.point("Z"), home = *f.point("m1"), goal = *f.point("n1");
  drop(0, goal + Vec2{0.26, 0});
  EXPECT_EQ(f.value(f.find("k1")).pts[0], z + (goal + Vec2{0.26, 0} - home));
  EXPECT_TRUE(shownMessages(f).isEmpty());
  const std::pair<int, int> first{f.find("h1"), f.find("k1")};
  EXPECT_EQ(heldInPlace(f, {&first, 1}), std::vector<bool>{false});
  drop(0, goal + Vec2{0, 0.24});
  EXPECT_EQ(heldInPlace(f, {&first, 1}), std::vector<bool>{true});
  EXPECT_EQ(f.value(f.find("k1")).pts[0], z + (goal - home));

  for (int c : f.commandsForKey(u'R')) f.runCommand(c);
  f.evaluate();
  EXPECT_EQ(f.write(), writtenForm(exampleText("perigal.fig")));
}
