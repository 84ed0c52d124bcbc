// The figure in French words: colours and shapes named, numbers said, which
// filled polygons a point carries, and whether a polygon is held in place.
#include <gtest/gtest.h>

#include "geometry/description.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;

// Passing true asks for the feminine form. It equals the masculine where the plain name already
// ends in a mute e (jaune, rouge, orange) and wherever the name is a compound, such as "vert pâle"
// or "vert-jaune".
TEST(Description, ColoursAreNamedAndAgreeWithAFeminineNounWhenTheyCan) {
  struct Case {
    Rgb rgb;
    const char16_t* masculine;
    const char16_t* feminine;
  };
  const Case cases[] = {
      {{0, 255, 0}, u"vert", u"verte"},
      {{0, 0, 255}, u"bleu", u"bleue"},
      {{255, 255, 128}, u"jaune", u"jaune"},
      {{255, 0, 0}, u"rouge", u"rouge"},
      {{255, 128, 0}, u"orange", u"orange"},
      {{192, 255, 192}, u"vert pâle", u"vert pâle"},  // a shade does not agree
      {{192, 192, 255}, u"bleu pâle", u"bleu pâle"},
      {{192, 255, 128}, u"vert-jaune", u"vert-jaune"},
      {{0, 128, 0}, u"vert foncé", u"vert foncé"},
      {{128, 0, 255}, u"violet", u"violette"},
      {{0, 0, 0}, u"noir", u"noire"},
      {{255, 255, 255}, u"blanc", u"blanche"},
      {{128, 128, 128}, u"gris", u"grise"},
      {{229, 229, 229}, u"gris clair", u"gris clair"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colourName(c.rgb), QString::fromUtf16(c.masculine));
    EXPECT_EQ(colourName(c.rgb, true), QString::fromUtf16(c.feminine));
  }
}

// Each shape must get its most specific name: a square is also a rectangle, a rhombus and a
// parallelogram, yet must come out as "carré". The corners 0.6, 0.8 and -3.3, 2.53 give sides and
// products that are not exact in floating point, so the comparison of lengths and directions needs
// a tolerance.
TEST(Description, ShapesAreNamedFromTheirCorners) {
  struct Case {
    std::vector<Vec2> corners;
    const char16_t* name;
  };
  const Case cases[] = {
      {{{0, 0}, {4, 0}, {0, 3}}, u"triangle rectangle"},
      {{{0, 0}, {2, 0}, {0, 2}}, u"triangle rectangle isocèle"},
      {{{0, 0}, {2, 0}, {1, 1.7320508075688772}}, u"triangle équilatéral"},
      {{{0, 0}, {2, 0}, {1, 3}}, u"triangle isocèle"},
      {{{0, 0}, {3, 0}, {1, 2}}, u"triangle"},
      // A square turned by a rotation whose corners are not round numbers.
      {{{-3.3, 0}, {-3.3, 2.53}, {-5.83, 2.53}, {-5.83, 0}}, u"carré"},
      {{{0, 0}, {0.6, 0.8}, {-0.2, 1.4}, {-0.8, 0.6}}, u"carré"},
      {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}, u"rectangle"},
      {{{0, 0}, {2, 1}, {4, 0}, {2, -1}}, u"losange"},
      {{{0, 0}, {4, 0}, {5, 2}, {1, 2}}, u"parallélogramme"},
      {{{0, 0}, {4, 0}, {3, 2}, {1, 2}}, u"trapèze"},
      {{{0, 0}, {4, 0}, {5, 3}, {1, 2}}, u"quadrilatère"},
      {{{0, 0}, {2, 0}, {3, 1}, {1, 3}, {-1, 1}}, u"pentagone"},
      {{{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 1}}, u"polygone à 7 côtés"},
  };
  for (const Case& c : cases) EXPECT_EQ(shapeName(c.corners), QString::fromUtf16(c.name));
}

// Without a second argument the number is rounded to two decimals: 4.917 gives 4,92. A value that
// rounds to zero drops its sign, so -0.001 is "0" and not "-0". Asking for 6 adds no zeros to 0.5.
TEST(Description, NumbersAreSaidWithADecimalCommaAndNoTrailingZeros) {
  EXPECT_EQ(spokenNumber(-3.3), "-3,3");
  EXPECT_EQ(spokenNumber(0.2199999999), "0,22");
  EXPECT_EQ(spokenNumber(4.91716853437), "4,92");
  EXPECT_EQ(spokenNumber(250), "250");
  EXPECT_EQ(spokenNumber(-0.001), "0");
  EXPECT_EQ(spokenNumber(0.5, 6), "0,5");
}

namespace {
// A piece dragged by a handle that snaps within 0.1 of its place, beside a
// corner point that moves the piece's shape, and an outline of the piece.
const QStringList kPiece = {
    "A point libre",
    "   Objet libre A, coordonnées: 0, 0",
    "h point libre",
    "   Objet libre h, coordonnées: 5, 5",
    "   Rouge, marque épaisse, sans nom",
    "B = A + (2, 0)",
    "C = A + (0, 2)",
    "a = A + (1, 1)",
    "m = µ(distance(h, a) < 0.1)",
    "g = h + m*(a - h)",
    "t = g - a",
    "q polygone ABC translaté de t",
    "   Couleur (255,255,128), plein",
    "o polygone ABC translaté de t",
    "s polygone ABC",
    "   Vert, plein",
};
}  // namespace

// Dependence is followed through numbers and vectors too: h reaches q by way of g and t. The
// outline o hangs on the same t but is not filled, so it is left out, and s reads no t, so h does
// not move it.
TEST(Description, AFilledPolygonIsMovedByThePointsItsCornersComeFrom) {
  const Figure f = *test::readObjects(kPiece);
  EXPECT_EQ(filledPolygonsMovedBy(f, f.find("h")), (std::vector<int>{f.find("q")}));
  EXPECT_EQ(filledPolygonsMovedBy(f, f.find("A")), (std::vector<int>{f.find("q"), f.find("s")}));
  EXPECT_TRUE(filledPolygonsMovedBy(f, f.find("s")).empty());
}

TEST(Description, APolygonIsHeldInPlaceOnlyWhileItsHandleHasSnapped) {
  Figure f = *test::readObjects(kPiece);
  // The handle comes first, then the polygon; the call takes a span, here of this single pair.
  const std::pair<int, int> pair{f.find("h"), f.find("q")};
  EXPECT_EQ(heldInPlace(f, {&pair, 1}), std::vector<bool>{false});
  // h is now about 0.058 from a = (1, 1), under 0.1, so m = 1, g = a and t = (0, 0): small moves
  // of h no longer shift q.
  f.movePoint(f.find("h"), {1.05, 0.97});
  f.evaluate();
  EXPECT_EQ(heldInPlace(f, {&pair, 1}), std::vector<bool>{true});
  // The trial left the figure as it was.
  EXPECT_EQ(*f.point("h"), (Vec2{1.05, 0.97}));
  // At distance 0.2 the condition fails, m = 0 and g = h, so q follows its handle again.
  f.movePoint(f.find("h"), {1.2, 1});
  f.evaluate();
  EXPECT_EQ(heldInPlace(f, {&pair, 1}), std::vector<bool>{false});
}
