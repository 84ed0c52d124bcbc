// The dissection figure: its text, where its points lie, the pieces and
// their places, snapping, the two messages, the keys and the animation, all
// against values worked out here from the figure's definitions.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "activity/dissection.h"
#include "component/component.h"
#include "geometry/painter.h"
#include "platform/clock.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

// The figure's geometry from O, OU = b and OF = h alone.
struct Expected {
  Vec2 O, U, F, R, T, P, L, E, S, N, M, K;
  Vec2 a[5], b[5];
  // tU and tF are the parameters of U and F on their segments. OU runs from 1 to 3.8, and OF from
  // 0.9 * OU at tF = 0 down to 0.5 at tF = 1. For tU = 0.9, b0 = 1 + 2.52 = 3.52; with tF =
  // 0.23797871025, h = 3.168 - 0.23797871025 * 2.668, about 2.533.
  explicit Expected(Vec2 o, double tU, double tF) {
    O = o;
    U = O + Vec2{1 + tU * 2.8, 0};
    const double b0 = U.x - O.x;
    F = O + Vec2{0, 0.9 * b0 + tF * (0.5 - 0.9 * b0)};
    const double h = F.y - O.y;
    // The three squares: FORT on OF to the left, LOUP on OU below, FUSE on FU outside the
    // triangle. (h, b0) is FU = (b0, -h) after a quarter turn, so FE and US have its length.
    R = O + Vec2{-h, 0};
    T = O + Vec2{-h, h};
    P = U + Vec2{0, -b0};
    L = O + Vec2{0, -b0};
    E = F + Vec2{h, b0};
    S = U + Vec2{h, b0};
    N = O + Vec2{h, 0};
    M = U + Vec2{0, -h};
    // K on OM (direction (b, -h)) and on LN (direction (h, b)).
    const double s = b0 * h / (h * h + b0 * b0);
    K = O + s * Vec2{b0, -h};
    auto mid = [](Vec2 p, Vec2 q) { return 0.5 * (p + q); };
    // The places on the two smaller squares: the centroids of triangles OKL and OKN, the mean of
    // the four corners of KNUM and of KLPM, and the centre of FORT.
    a[0] = (1.0 / 3) * (O + K + L);
    a[1] = (1.0 / 3) * (O + K + N);
    a[2] = mid(mid(K, U), mid(N, M));
    a[3] = mid(mid(K, P), mid(L, M));
    a[4] = mid(T, O);
    // The places on the hypotenuse's square are the same points shifted, without turning. The
    // shifts of the first four take K to S, U, F and E in turn; the fifth takes O to U + (N - K).
    b[0] = S + (a[0] - K);
    b[1] = U + (a[1] - K);
    b[2] = F + (a[2] - K);
    b[3] = E + (a[3] - K);
    b[4] = U + (N - K) + (a[4] - O);
  }
};

const Expected kStart({-3.3, 0}, 0.9, 0.23797871025);
// One index names one piece throughout: its handle, its snapped point, its polygon and its places
// in Expected::a and b.
const char* const kHandles[] = {"c01", "c02", "c03", "c04", "c05"};
const char* const kSnapped[] = {"g01", "g02", "g03", "g04", "g05"};
const char* const kPieces[] = {"p4", "p5", "p6", "p7", "p8"};
const char* const kKeyLine = "Exécuter 1 fois la ou les commandes associées à la touche ";

// ASSERT_TRUE leaves only this helper, in time to keep a missing point from being dereferenced;
// the calling test goes on.
void expectAt(std::optional<Vec2> p, Vec2 want, const char* what, double tol = 1e-9) {
  ASSERT_TRUE(p) << what;
  EXPECT_NEAR(p->x, want.x, tol) << what;
  EXPECT_NEAR(p->y, want.y, tol) << what;
}

// Shoelace sum, closed by the modulo. The absolute value makes it independent of the direction the
// corners run in.
double area(const std::vector<Vec2>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) a += cross(pts[i], pts[(i + 1) % pts.size()]);
  return std::fabs(a) / 2;
}

class Dissection : public ::testing::Test {
 protected:
  const Figure& f() const { return c.figure(); }
  void send(const QString& line) { c.executeligne(line); }
  void key(char k) { send(QString::fromUtf8(kKeyLine) + QChar(k)); }
  double k() const { return *f().number("k"); }
  // Seventeen significant digits carry a double through the text unchanged, which the 1e-12
  // tolerance of the snapping test needs.
  void place(int piece, Vec2 at) {
    send(QStringLiteral("Objet libre %1, coordonnées: %2, %3")
             .arg(kHandles[piece])
             .arg(at.x, 0, 'g', 17)
             .arg(at.y, 0, 'g', 17));
  }
  bool shows(const char* point) const { return f().point(point).has_value(); }
  // The order of these three matters: the simulated clock exists and is installed before the
  // component is built, and it outlives the component, as members are destroyed in reverse.
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  Component c{lv::dissectionSettings()};
};

}  // namespace

TEST(DissectionText, HasItsLinesWhereTheyBelong) {
  const QString text = lv::dissectionText();
  EXPECT_FALSE(text.endsWith("\r\n"));
  // A line feed without a carriage return before it, or a carriage return without a line feed
  // after it, would make the split below count lines wrongly.
  EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n|\r[^\n]")));
  const QStringList lines = text.split("\r\n");
  ASSERT_EQ(lines.size(), 223);
  auto line = [&](int n) { return lines[n - 1]; };
  for (int n : {3, 22, 25, 200, 207, 209, 215, 218, 220, 222}) EXPECT_EQ(line(n), "") << n;
  const std::pair<int, const char*> quoted[] = {
      {1, "Figure Tarvelo"},
      {2, "Numéro de version: 2"},
      {4, "Début de [Marquer un angle s'il est droit]"},
      {21, "Fin de [Marquer un angle s'il est droit]"},
      {23, "Position de Roxy: Xmin: -4.12766069444, Xmax: 7.86637449699, Ymax: 7.51900861573"},
      {26, "ka = 0"},
      {27, "k entier libre de [0,500]"},
      {28, "   Objet libre k, paramètre: 147"},
      {29, "O point libre"},
      {208, "Angles en degrés par défaut"},
      {210, "Le point c01 doit coller au point A4"},
      {211, "Le point c02 doit coller au point B4"},
      {212, "Le point c03 doit coller au point C4"},
      {213, "Le point c04 doit coller au point D4"},
      {214, "Le point c05 doit coller au point E4"},
      {219, "Options interdites: 2,3,4,5"},
      {221, "Commentaire"},
      {223, "Fin de la figure"},
  };
  for (auto [n, s] : quoted) EXPECT_EQ(line(n), QString::fromUtf8(s)) << n;
  // These strings must not turn up on other lines: the text is cut and rebuilt by searching for
  // "ka = " and "O point libre", and an earlier occurrence would be taken for the right one.
  for (int n = 1; n <= 223; ++n)
    if (n != 26 && n != 28 && n != 29) {
      EXPECT_FALSE(line(n).contains("ka = ")) << n;
      EXPECT_FALSE(line(n).contains(QString::fromUtf8("Objet libre k, paramètre: "))) << n;
      EXPECT_FALSE(line(n).contains("O point libre")) << n;
    }
  EXPECT_TRUE(line(24).startsWith("   "));
  for (int n = 201; n <= 205; ++n) EXPECT_TRUE(line(n).startsWith(QString("Cm%1 ").arg(n == 205 ? 0 : n - 200))) << n;
  EXPECT_TRUE(line(216).contains(QString::fromUtf8("Les 5 pièces recouvrent les carrés des côtés de l'angle droit")));
  EXPECT_TRUE(line(217).contains(QString::fromUtf8("Les 5 pièces recouvrent le carré de l'hypoténuse")));
  // Seventeen numbers: after the first three come O's coordinates, the parameters of U and F, then
  // five pairs for the handles. The last fourteen are read back in the test of key R.
  EXPECT_TRUE(line(206).endsWith(
      ": 16.67495524299 -31.17144266194 25.37913213899 -3.3 0 0.9 0.23797871025 4.91716853437 1.94330615753 "
      "6.24386300996 3.14450250705 7.78569713023 2.42737035808 6.81756872913 0.47318525215 6.58450078072 "
      "-2.18020369901"));
}

TEST(DissectionText, TheSettingsCarryTheTextTheGreyAndTheTooltip) {
  const lv::ComponentSettings s = lv::dissectionSettings();
  EXPECT_EQ(s.textedelafigure, lv::dissectionText());
  // 15066597 is 229 * 65536 + 229 * 256 + 229: three equal channels, hence a grey whatever their
  // order.
  EXPECT_EQ(s.backcolor, 15066597u);
  EXPECT_EQ(s.tooltip, "Clique sur la figure pour l'activer");
}

TEST_F(Dissection, AtCreationEveryPointLiesWhereItsDefinitionPutsIt) {
  EXPECT_EQ(c.textecourant(), lv::dissectionText());
  expectAt(f().point("U"), {0.22, 0}, "U");
  EXPECT_NEAR(f().point("F")->y, 2.533, 5e-4);
  const std::pair<const char*, Vec2> points[] = {
      {"O", kStart.O}, {"U", kStart.U}, {"F", kStart.F}, {"R", kStart.R}, {"T", kStart.T}, {"P", kStart.P},
      {"L", kStart.L}, {"E", kStart.E}, {"S", kStart.S}, {"N", kStart.N}, {"M", kStart.M}, {"K", kStart.K},
  };
  for (auto [name, at] : points) expectAt(f().point(name), at, name);
  EXPECT_EQ(*f().number("k"), 147);
  EXPECT_EQ(*f().number("ka"), 0);
  EXPECT_FALSE(shows("r00"));
  EXPECT_FALSE(shows("r01"));
}

// The shapes include both ends of each segment: tU = tF = 0 gives sides 1 and 0.9, tU = tF = 1
// gives 3.8 and 0.5. For the latter the pieces must add up to 14.44 + 0.25 = 14.69, the square of
// FU.
TEST_F(Dissection, TheFivePiecesCoverFUSquaredWhateverTheTriangle) {
  const struct {
    Vec2 O;
    double tU, tF;
  } shapes[] = {{{-3.3, 0}, 0.9, 0.23797871025}, {{1, 2}, 0, 0}, {{0, 0}, 1, 1}, {{-2, -1}, 0.3, 0.7}};
  for (const auto& s : shapes) {
    send(QStringLiteral("Objet libre O, coordonnées: %1, %2").arg(s.O.x).arg(s.O.y));
    send(QStringLiteral("Objet libre U, paramètre: %1").arg(s.tU));
    // The default format keeps six digits and would cut 0.23797871025 to 0.237979, too coarse for
    // the 1e-9 comparison below.
    send(QStringLiteral("Objet libre F, paramètre: %1").arg(s.tF, 0, 'g', 17));
    const Expected e(s.O, s.tU, s.tF);
    double sum = 0;
    for (const char* p : kPieces) sum += area(f().value(f().find(p)).pts);
    const Vec2 fu = e.U - e.F;
    EXPECT_NEAR(sum, dot(fu, fu), 1e-9);
    expectAt(f().point("K"), e.K, "K");
  }
}

// The threshold is strict: 0.0399 snaps and 0.04 does not. Each of the five pieces is tried at
// both its places with seven distances, 70 cases in all.
TEST_F(Dissection, AHandleSnapsOntoItsPlaceAtLessThanFourHundredthsAndNotAtThem) {
  const struct {
    double d;
    bool snaps;
  } cases[] = {
      {0, true}, {0.001, true}, {0.02, true}, {0.0399, true}, {0.04, false}, {0.0401, false}, {0.3, false},
  };
  for (int piece = 0; piece < 5; ++piece)
    for (bool toB : {false, true})
      for (const auto& cs : cases) {
        SCOPED_TRACE(::testing::Message() << kHandles[piece] << (toB ? " b" : " a") << " d=" << cs.d);
        const Vec2 target = toB ? kStart.b[piece] : kStart.a[piece];
        const double angle = 0.7 + piece;
        place(piece, target + cs.d * Vec2{std::cos(angle), std::sin(angle)});
        const Vec2 g = *f().point(kSnapped[piece]);
        // Below the threshold the snapped point must be the target itself, not merely near it.
        // Otherwise it must keep its distance; 0.039 leaves room for rounding under the smallest
        // such case, 0.04.
        if (cs.snaps)
          expectAt(g, target, "snapped", 1e-12);
        else
          EXPECT_GT(distance(g, target), 0.039);
      }
}

TEST_F(Dissection, EachMessageShowsWhenAllFivePiecesLieInTheirPlacesAndNeverBoth) {
  // The first onA pieces go near their a-places, the next onB exactly onto their b-places, and the
  // rest to (6, 0). The offset (0.01, -0.02) is about 0.022 long, so those pieces count only
  // through snapping.
  auto layout = [&](int onA, int onB) {  // how many pieces on a- and b-points
    for (int p = 0; p < 5; ++p)
      place(p, p < onA ? kStart.a[p] + Vec2{0.01, -0.02} : p < onA + onB ? kStart.b[p] : Vec2{6, 0});
  };
  // Two and three is the telling case: all five pieces are snapped, but to places of different
  // sets, so neither message may appear.
  const struct {
    int onA, onB;
    bool r00, r01;
  } cases[] = {
      {5, 0, true, false},  {0, 5, false, true},  {4, 0, false, false},
      {0, 4, false, false}, {2, 3, false, false}, {0, 0, false, false},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(::testing::Message() << cs.onA << " on a, " << cs.onB << " on b");
    layout(cs.onA, cs.onB);
    EXPECT_EQ(shows("r00"), cs.r00);
    EXPECT_EQ(shows("r01"), cs.r01);
  }
  layout(5, 0);
  expectAt(f().point("r00"), {-6, 6.5}, "r00");
  EXPECT_EQ(f().node(f().find("r00")).message,
            QString::fromUtf8("Les 5 pièces recouvrent les carrés des côtés de l'angle droit"));
  EXPECT_EQ(f().node(f().find("r01")).message, QString::fromUtf8("Les 5 pièces recouvrent le carré de l'hypoténuse"));
  // Moving the triangle moves the places away from the handles.
  send("Objet libre O, coordonnées: -3.2, 0");
  EXPECT_FALSE(shows("r00"));
}

TEST_F(Dissection, KeysKLAAndBDoNothingWhileKaIsZero) {
  for (char k : {'K', 'L', 'A', 'B'}) key(k);
  clock.advance(12);
  EXPECT_EQ(k(), 147);
  QTest::keyClick(c.widget(), Qt::Key_K);
  EXPECT_EQ(k(), 147);
  send("ka = 1");
  key('K');
  key('K');
  key('L');
  EXPECT_EQ(k(), 148);
}

TEST_F(Dissection, WithKaAtOneThePiecesTravelOneAfterAnotherAsKGoes) {
  send("ka = 1");
  // Order of travel: p7 (c04), p6 (c03), p5 (c02), p4 (c01), p8 (c05).
  const int order[] = {3, 2, 1, 0, 4};
  for (int kv : {0, 50, 100, 150, 200, 300, 400, 450, 500}) {
    SCOPED_TRACE(::testing::Message() << "k = " << kv);
    send(QStringLiteral("   Objet libre k, paramètre: %1").arg(kv));
    for (int i = 0; i < 5; ++i) {
      const int p = order[i];
      // The i-th traveller moves while k goes from 100 * i to 100 * (i + 1). At k = 150 the first
      // has arrived, the second is halfway, and the others have not left.
      const double travelled = std::clamp((kv - 100.0 * i) / 100.0, 0.0, 1.0);
      const Vec2 want = kStart.a[p] + travelled * (kStart.b[p] - kStart.a[p]);
      expectAt(f().point(kHandles[p]), want, kHandles[p], 1e-9);
    }
    EXPECT_EQ(shows("r00"), kv == 0);
    EXPECT_EQ(shows("r01"), kv == 500);
  }
}

// One step takes 0.02 seconds and moves k by one: 1 after the first, 499 after 9.98 seconds, 500
// after ten, when the repeat ends.
TEST_F(Dissection, KeyAFromZeroReaches500AtTheLastStepTenSecondsLater) {
  send("ka = 1");
  send("   Objet libre k, paramètre: 0");
  key('A');
  clock.advance(0.02);
  EXPECT_EQ(k(), 1);
  clock.advance(9.96);
  EXPECT_EQ(k(), 499);
  EXPECT_TRUE(c.repeating());
  clock.advance(0.02);
  EXPECT_EQ(k(), 500);
  EXPECT_FALSE(c.repeating());
  EXPECT_TRUE(c.textecourant().contains(QString::fromUtf8("Objet libre k, paramètre: 500\r\n")));
  // Key B from 500 back to 0; from higher up, A stops at 500 and stays.
  key('B');
  clock.advance(10);
  EXPECT_EQ(k(), 0);
  send("   Objet libre k, paramètre: 300");
  key('A');
  clock.advance(4);
  EXPECT_EQ(k(), 500);
  // Two hundred steps brought k to its upper bound, but the repeat counts steps and not values, so
  // it still runs; the remaining three hundred leave k at 500.
  EXPECT_TRUE(c.repeating());
  clock.advance(6);
  EXPECT_EQ(k(), 500);
}

TEST_F(Dissection, KeyRPutsBackThe17RememberedValuesAndLeavesKAlone) {
  const WorldRect view = c.world();
  send("ka = 0");
  send("Objet libre O, coordonnées: 1, 2");
  send("Objet libre U, paramètre: 0.1");
  send("Objet libre F, paramètre: 0.8");
  for (int p = 0; p < 5; ++p) place(p, {p * 1.0, -p * 1.0});
  send("   Objet libre k, paramètre: 321");
  key('R');
  // O's coordinates, then the parameters of U and F, then a pair for each handle, which the
  // indices 4 + 2 * p and 5 + 2 * p pick out: c03 has entries 8 and 9.
  const double remembered[] = {-3.3,          0,
                               0.9,           0.23797871025,
                               4.91716853437, 1.94330615753,
                               6.24386300996, 3.14450250705,
                               7.78569713023, 2.42737035808,
                               6.81756872913, 0.47318525215,
                               6.58450078072, -2.18020369901};
  EXPECT_EQ(f().point("O")->x, remembered[0]);
  EXPECT_EQ(f().point("O")->y, remembered[1]);
  EXPECT_EQ(f().node(f().find("U")).param, remembered[2]);
  EXPECT_EQ(f().node(f().find("F")).param, remembered[3]);
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(f().point(kHandles[p])->x, remembered[4 + 2 * p]);
    EXPECT_EQ(f().point(kHandles[p])->y, remembered[5 + 2 * p]);
  }
  EXPECT_EQ(c.world(), view);
  EXPECT_EQ(k(), 321);
  QString back = c.textecourant();
  // Key R leaves k as it was set above. With that value replaced, the whole text must equal the
  // starting one, which covers what was not compared one by one.
  back.replace(QString::fromUtf8("paramètre: 321"), QString::fromUtf8("paramètre: 147"));
  EXPECT_EQ(back, lv::dissectionText());
}

namespace {
// Records the polygons drawn, to find the right-angle mark among them.
struct Recorder : Painter {
  std::vector<std::vector<Vec2>> outlines;
  void polygon(std::span<const Vec2> c, Rgb, bool filled, bool) override {
    if (!filled) outlines.emplace_back(c.begin(), c.end());
  }
  void segment(Vec2, Vec2, Rgb, bool) override {}
  void line(Vec2, Vec2, Rgb, bool) override {}
  void axes(Rgb) override {}
  void mark(Vec2, Rgb, Mark) override {}
  void label(Vec2, const QString&, Rgb, NamePlace) override {}
  void message(Vec2, const QString&, Rgb, NamePlace) override {}
};
}  // namespace

TEST_F(Dissection, TheRightAngleMarkIsDrawnWhateverThePupilMoves) {
  const struct {
    Vec2 O;
    double tU, tF;
  } moves[] = {{{-3.3, 0}, 0.9, 0.23797871025},
               {{5, -2}, 0, 0},
               {{-1, 3}, 1, 1},
               {{0.123, -4.56}, 0.37, 0.91},
               {{2, 2}, 0.5, 0.01}};
  for (const auto& m : moves) {
    send(QStringLiteral("Objet libre O, coordonnées: %1, %2").arg(m.O.x).arg(m.O.y));
    send(QStringLiteral("Objet libre U, paramètre: %1").arg(m.tU));
    send(QStringLiteral("Objet libre F, paramètre: %1").arg(m.tF, 0, 'g', 17));
    Recorder r;
    drawFigure(f(), r);
    // The mark is a polygon running a1, a3, a2, a3: it goes out and comes back over the same two
    // sides, so closing it adds no side along the triangle's legs. With O at (2, 2), the corner a3
    // is (2.2, 2.2).
    const Vec2 a1 = m.O + Vec2{0.2, 0}, a2 = m.O + Vec2{0, 0.2}, a3 = m.O + Vec2{0.2, 0.2};
    bool found = false;
    for (const auto& poly : r.outlines)
      if (poly.size() == 4 && distance(poly[0], a1) < 1e-9 && distance(poly[1], a3) < 1e-9 &&
          distance(poly[2], a2) < 1e-9 && distance(poly[3], a3) < 1e-9)
        found = true;
    EXPECT_TRUE(found) << "O at " << m.O.x << ", " << m.O.y;
  }
}

TEST_F(Dissection, UAndFStayOnTheirSegmentsWhenDraggedPastTheirEnds) {
  const WorldRect far{-1e3, 1e3, -1e3, 1e3};
  const int u = f().find("U"), fp = f().find("F");
  c.drag(u, {50, 3}, far);
  expectAt(f().point("U"), kStart.O + Vec2{3.8, 0}, "U right");
  c.drag(u, {-50, -3}, far);
  expectAt(f().point("U"), kStart.O + Vec2{1, 0}, "U left");
  // U follows sideways only: x = 0.5 is O.x + 3.8, its right end. This sets OU to 3.8 again, which
  // the top of F below depends on.
  c.drag(u, {0.5, 10}, far);
  EXPECT_EQ(f().point("U")->y, 0.0);
  c.drag(fp, {-3, 100}, far);
  expectAt(f().point("F"), kStart.O + Vec2{0, 0.9 * 3.8}, "F top: 0.9·OU");
  c.drag(fp, {-3, -100}, far);
  expectAt(f().point("F"), kStart.O + Vec2{0, 0.5}, "F bottom");
  EXPECT_LT(distance(*f().point("O"), *f().point("F")), distance(*f().point("O"), *f().point("U")));
}

TEST_F(Dissection, ARoundTripOfTheCurrentTextChangesNothing) {
  // Numbers with many digits, one third among them, and a travel caught midway at 2.5 seconds: the
  // text must carry them so that reading it gives the same doubles.
  send("Objet libre O, coordonnées: -2.9876543210987, 0.1234567890123");
  place(2, kStart.a[2] + Vec2{1.0 / 3, 0});
  send("ka = 1");
  key('A');
  clock.advance(2.5);
  const QString text = c.textecourant();
  const Figure before = f();
  send(text);
  EXPECT_EQ(c.textecourant(), text);
  for (int i = 0; i < f().size(); ++i) EXPECT_EQ(f().value(i), before.value(i)) << f().node(i).name.toStdString();
  // The whole text stopped the travel, as a new figure does.
  clock.advance(1);
  EXPECT_EQ(c.textecourant(), text);
}

TEST_F(Dissection, BadInputLeavesTheFigureAsItWas) {
  send("ka = 1");
  send("   Objet libre k, paramètre: 250");
  const QString before = c.textecourant();
  QString half = before.left(before.size() / 2);
  QString noEnd = before;
  noEnd.chop(QString("Fin de la figure").size());
  // Among them: values of the wrong sort (a point for a number, 12.5 for the integer k), an object
  // that does not exist, definitions sent as commands, and whole texts cut short or with one bad
  // reference.
  const QString lines[] = {
      "ka =",
      "ka = 1 +",
      "ka = O",
      "k = k +",
      "   Objet libre k, paramètre: deux cents",
      "   Objet libre k, paramètre: 12.5",
      "   Objet libre O, paramètre: 3",
      "   Objet libre O, coordonnées: 1; 2",
      "   Objet libre Z, paramètre: 1",
      "O point libre",
      "Le point c01 doit coller au point A4",
      "Exécuter 1 fois la ou les commandes associées à la touche",
      "Exécuter un fois la ou les commandes associées à la touche R",
      half,
      noEnd,
      QString(before).replace("K intersection des droites (OM) et (LN)", "K intersection des droites (OM) et (LX)"),
      QString(before).replace("ka = 1", "ka = kb"),
  };
  for (const QString& l : lines) {
    SCOPED_TRACE(l.left(70).toStdString());
    send(l);
    EXPECT_EQ(c.textecourant(), before);
  }
}

// --- the pupil's hand on the widget ----------------------------------------

TEST_F(Dissection, APieceDraggedWithTheMouseCloseToItsPlaceSnapsIntoIt) {
  QWidget* w = c.widget();
  w->resize(1200, 800);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  const View view(c.world(), QRectF(w->rect()));
  for (int p = 0; p < 5; ++p) {
    // toPoint() rounds to whole pixels; with the pixel added below, the drop lies at most 1.5
    // pixels off in x and 0.5 in y.
    const QPoint from = view.toPixels(*f().point(kHandles[p])).toPoint();
    // Dropped a pixel away from its place on FORT and LOUP: well within 0.04.
    const QPoint to = view.toPixels(kStart.a[p]).toPoint() + QPoint(1, 0);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    expectAt(f().point(kSnapped[p]), kStart.a[p], kSnapped[p], 1e-12);
    EXPECT_GT(distance(*f().point(kHandles[p]), kStart.a[p]), 0);  // the handle stays where dropped
  }
  EXPECT_TRUE(shows("r00"));
  EXPECT_FALSE(shows("r01"));
}

TEST_F(Dissection, TheTextRebuiltWithKaAtZeroStopsTheTravelAndFreesThePieces) {
  // As the window does on leaving the animation: the current text up to
  // "ka = ", new lines for ka and k, then the rest from "O point libre".
  send("ka = 1");
  key('R');
  send("   Objet libre k, paramètre: 0");
  key('A');
  // 3.3 seconds are 165 steps, so k is about 165: c04, the first to travel, has arrived and c03 is
  // under way.
  clock.advance(3.3);
  ASSERT_GT(k(), 100);
  const QString now = c.textecourant();
  // The 5 is the length of "ka = ", so the left part ends just before the old value.
  const qsizetype ka = now.indexOf("ka = ") + 5, tail = now.indexOf("O point libre");
  const QString rebuilt = now.left(ka) + "0\r\nk entier libre de [0,500]\r\n" +
                          QString::fromUtf8("   Objet libre k, paramètre: ") + "0\r\n" + now.mid(tail);
  send(rebuilt);
  EXPECT_FALSE(c.repeating());
  EXPECT_EQ(*f().number("ka"), 0);
  EXPECT_EQ(k(), 0);
  // The pieces stay where the travel left them until key R.
  expectAt(f().point("c04"), kStart.b[3], "c04");
  key('R');
  EXPECT_EQ(
      c.textecourant(),
      QString(lv::dissectionText()).replace(QString::fromUtf8("paramètre: 147"), QString::fromUtf8("paramètre: 0")));
  // Free again: a handle dragged stays where it is put.
  place(0, {1, 1});
  expectAt(f().point("c01"), {1, 1}, "c01");
}

TEST_F(Dissection, EachEvaluationOfWhatChangedGivesWhatEvaluatingEverythingGives) {
  // The figure after each line computes again only what reads what moved:
  // every object must hold what computing all of them gives.
  const char* const lines[] = {
      "Objet libre O, coordonnées: -2.5, 0.75",
      "Objet libre U, paramètre: 0.3",
      "Objet libre F, paramètre: 0.9",
      "Objet libre c02, coordonnées: 1, 1",
      "ka = 1",
      "   Objet libre k, paramètre: 0",
      "   Objet libre k, paramètre: 150",
      "Exécuter 1 fois la ou les commandes associées à la touche K",
      "   Objet libre k, paramètre: 500",
      "Exécuter 1 fois la ou les commandes associées à la touche L",
      "Exécuter 1 fois la ou les commandes associées à la touche R",
      "ka = 0",
      "Objet libre c05, coordonnées: -6, 1",
      "Exécuter 1 fois la ou les commandes associées à la touche R",
  };
  for (const char* line : lines) {
    send(QString::fromUtf8(line));
    // A refused line would leave the figure unchanged, and the comparison would prove nothing.
    ASSERT_TRUE(c.lastError().isEmpty()) << line;
    // A copy, so that evaluating everything does not touch the figure under test.
    Figure all = f();
    all.evaluateAll();
    for (int i = 0; i < f().size(); ++i)
      ASSERT_TRUE(all.value(i) == f().value(i)) << f().node(i).name.toStdString() << " after " << line;
  }
  // And through the travel's own steps, on the clock.
  key('A');
  for (int step = 0; step < 30; ++step) {
    clock.advance(0.02);
    Figure all = f();
    all.evaluateAll();
    for (int i = 0; i < f().size(); ++i)
      ASSERT_TRUE(all.value(i) == f().value(i)) << f().node(i).name.toStdString() << " at step " << step;
  }
}
