// The third dissection shipped with the manual: the square on the
// hypotenuse cut into four copies of the triangle and a small square, whose
// pieces, moved by their handles (two of them turning a quarter turn on
// the way), cover the squares on the two legs set side by side; and back.
#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "geometry/description.h"
#include "tests/examples/dissections.h"

using namespace lv::geometry;
using namespace lv::geometry::test;

namespace {

const char* const kPieces[] = {"p1", "p2", "p3", "p4", "p5"};
const char* const kHandles[] = {"h1", "h2", "h3", "h4", "h5"};
const char* const kHome[] = {"m1", "m2", "m3", "m4", "m5"};  // in the square on the hypotenuse
const char* const kGoal[] = {"n1", "n2", "n3", "n4", "n5"};  // in the squares on the legs
const QString kHomeDone = QStringLiteral("Les 5 pièces recouvrent le carré de l'hypoténuse");
const QString kDone = QStringLiteral("Les 5 pièces recouvrent les carrés des deux côtés de l'angle droit");

class Bhaskara : public Dissection {
 protected:
  Bhaskara() : Dissection("bhaskara.fig", kHandles) {}
  std::vector<Vec2> corners(const char* name) const { return f.value(f.find(name)).pts; }
  // Each random point of a band round the region, away from the pieces'
  // edges, lies in exactly one piece inside the region and in none outside.
  void expectCovered(const std::vector<std::vector<Vec2>>& region, double side) {
    std::vector<std::vector<Vec2>> pieces;
    double pieceArea = 0, regionArea = 0;
    for (const char* p : kPieces) {
      ASSERT_TRUE(f.value(f.find(p)).exists) << p;
      pieces.push_back(corners(p));
      pieceArea += area(pieces.back());
    }
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    for (const auto& r : region) {
      regionArea += area(r);
      for (Vec2 c : r) {
        xmin = std::min(xmin, c.x), xmax = std::max(xmax, c.x);
        ymin = std::min(ymin, c.y), ymax = std::max(ymax, c.y);
      }
    }
    EXPECT_NEAR(pieceArea, regionArea, 1e-9 * regionArea);
    std::mt19937 random(22);
    std::uniform_real_distribution<double> ux(xmin - 0.5, xmax + 0.5), uy(ymin - 0.5, ymax + 0.5);
    int counted = 0;
    for (int n = 0; n < 4000; ++n) {
      const Vec2 p{ux(random), uy(random)};
      bool nearEdge = false;
      int in = 0, inRegion = 0;
      for (const auto& piece : pieces) {
        nearEdge = nearEdge || distanceToEdges(piece, p) < 1e-9 * side;
        in += inside(piece, p) ? 1 : 0;
      }
      for (const auto& r : region) {
        nearEdge = nearEdge || distanceToEdges(r, p) < 1e-9 * side;
        inRegion += inside(r, p) ? 1 : 0;
      }
      if (nearEdge) continue;
      ASSERT_EQ(in, inRegion) << "at (" << p.x << ", " << p.y << ")";
      ++counted;
    }
    EXPECT_GT(counted, 3900);
  }
};

}  // namespace

TEST_F(Bhaskara, IsWrittenBackLineForLine) { EXPECT_EQ(f.write(), writtenForm(exampleText("bhaskara.fig"))); }

TEST_F(Bhaskara, OpensWithItsPiecesCoveringTheSquareOnTheHypotenuse) {
  EXPECT_EQ(shownMessages(f), QStringList{kHomeDone});
  expectCovered({corners("s")}, distance(*f.point("A"), *f.point("B")));
  // Four copies of the triangle, and the square of the legs' difference.
  const double a = distance(*f.point("C"), *f.point("A")), b = distance(*f.point("C"), *f.point("B"));
  for (const char* p : {"p1", "p2", "p3", "p4"}) EXPECT_NEAR(area(corners(p)), a * b / 2, 1e-12) << p;
  EXPECT_NEAR(area(corners("p5")), (b - a) * (b - a), 1e-12);
}

TEST_F(Bhaskara, FivePiecesDroppedInTheSquaresOnTheLegsCoverThemExactlyWhateverTheTriangle) {
  struct Shape {
    const char* name;
    Vec2 c, b;
    double a;  // A's place on its segment
  };
  const Shape shapes[] = {
      {"as read", {0, 0}, {4, 0}, 0.5},
      {"turned and stretched", {-1, -1}, {2, 2.5}, 0.1},
      {"legs nearly equal", {0, 0}, {4, 0}, 1.0},
      {"a short leg", {0.5, 0.5}, {5, -0.5}, 0.0},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(f.movePoint(f.find("C"), s.c));
    ASSERT_TRUE(f.movePoint(f.find("B"), s.b));
    ASSERT_TRUE(f.setParameter(f.find("A"), s.a));
    f.evaluate();
    dropAllNear(kGoal);
    expectCovered({corners("q1"), corners("q2")}, distance(*f.point("C"), *f.point("B")));
    EXPECT_EQ(shownMessages(f), QStringList{kDone});
    // The squares are those of the legs.
    const double a = distance(*f.point("C"), *f.point("A")), b = distance(*f.point("C"), *f.point("B"));
    EXPECT_NEAR(area(corners("q1")), b * b, 1e-9);
    EXPECT_NEAR(area(corners("q2")), a * a, 1e-9);
    // The turning pieces turned a whole quarter turn, one each way.
    EXPECT_NEAR(*f.number("f2") * *f.number("g2"), 90, 1e-9);
    EXPECT_NEAR(*f.number("f3") * *f.number("g3"), -90, 1e-9);
    std::vector<std::pair<int, int>> handles;
    for (int k = 0; k < 5; ++k) handles.emplace_back(f.find(kHandles[k]), f.find(kPieces[k]));
    EXPECT_EQ(heldInPlace(f, handles), std::vector<bool>(5, true));
    // And back into the square on the hypotenuse.
    dropAllNear(kHome);
    expectCovered({corners("s")}, distance(*f.point("A"), *f.point("B")));
    EXPECT_EQ(shownMessages(f), QStringList{kHomeDone});
  }
}

TEST_F(Bhaskara, ATurningPieceTurnsWithItsHandleAndSnapsOnlyNearItsPlaces) {
  // Half way from its place in the square on the hypotenuse to its place in
  // the squares on the legs, the piece has turned half its quarter turn.
  const Vec2 home = *f.point("m2"), goal = *f.point("n2");
  drop(1, home + 0.5 * (goal - home));
  EXPECT_NEAR(*f.number("f2"), 0.5, 1e-12);
  const std::vector<Vec2> half = corners("p2"), start = corners("e2");
  const Vec2 h = *f.point("h2");
  auto turn = [](Vec2 u, Vec2 v) { return std::atan2(cross(u, v), dot(u, v)) * 180 / std::numbers::pi; };
  for (size_t k = 0; k < half.size(); ++k) EXPECT_NEAR(turn(start[k] - h, half[k] - h), 45, 1e-9) << k;
  EXPECT_TRUE(shownMessages(f).isEmpty());
  // Beyond the snapping distance the handle stays where it is dropped; within
  // it, it lies exactly on its place.
  drop(1, goal + Vec2{0.26, 0});
  EXPECT_EQ(*f.point("h2"), (goal + Vec2{0.26, 0}));
  drop(1, goal + Vec2{0, 0.24});
  EXPECT_EQ(*f.point("h2"), goal);
  // Key R puts the triangle and the pieces back.
  ASSERT_TRUE(f.movePoint(f.find("B"), {5, 1}));
  f.evaluate();
  for (int c : f.commandsForKey(u'R')) f.runCommand(c);
  f.evaluate();
  EXPECT_EQ(f.write(), writtenForm(exampleText("bhaskara.fig")));
}
