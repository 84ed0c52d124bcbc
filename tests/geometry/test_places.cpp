// Where a free point belongs, found from the figure's own rules: the points
// its expressions snap it onto within a distance, however the test is
// written, and the targets of the rules that stick it from within a
// distance; never a place that follows the point.
#include <gtest/gtest.h>

#include "geometry/places.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;

namespace {

// One place the figure should give for h: the name of the point it snaps onto, and the distance
// under which it does. The name is looked up in the figure that was read, so a case does not
// depend on the order in which objects are numbered.
struct Want {
  const char* target;
  double within;
};

struct PlacesCase {
  const char* name;
  QStringList objects;  // after A, h and the points a, b
  QStringList after;
  // In the order placesOf must give them, since the test compares the two lists index by index. An
  // empty list means that no place may be found.
  std::vector<Want> places;
};

// GoogleTest finds this through the argument's namespace, so it stays beside PlacesCase; a failing
// case then shows its name instead of its raw bytes.
void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.name; }

class Places : public ::testing::TestWithParam<PlacesCase> {};

}  // namespace

// Each case reads the shared objects with its own added, asks for the places of h, and compares
// them with the list it expects.
TEST_P(Places, AreFoundFromTheTestsAndTheRulesOfTheFigure) {
  const PlacesCase& c = GetParam();
  // This puts a at (1, 1) and b at (3, -1), with h at (5, 5), more than 5 away from both. The
  // widest window expected below is 0.5, so a place must be found from how the test is written,
  // not from h already being inside it.
  QStringList objects = {"A point libre",  "   Objet libre A, coordonnées: 0, 0",
                         "h point libre",  "   Objet libre h, coordonnées: 5, 5",
                         "a = A + (1, 1)", "b = A + (3, -1)"};
  objects << c.objects;
  QString error;
  const auto f = test::readObjects(objects, c.after, &error);
  ASSERT_TRUE(f) << error.toStdString();
  const std::vector<Place> found = placesOf(*f, f->find("h"));
  // Fatal, because the loop indexes c.places with the positions of found: a longer found would
  // read past its end.
  ASSERT_EQ(found.size(), c.places.size());
  for (size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].target, f->find(c.places[k].target)) << k;
    EXPECT_EQ(found[k].at, *f->point(c.places[k].target)) << k;
    EXPECT_DOUBLE_EQ(found[k].within, c.places[k].within) << k;
  }
}

// A target met again keeps its first position and its larger distance. In the third case, m gives
// a within 0.2 and b within 0.3, then n names a again with 0.1, so the result stays a at 0.2, b at
// 0.3. A limit may be an expression: 2*0.1 gives 0.2.
INSTANTIATE_TEST_SUITE_P(
    Figures, Places,
    ::testing::Values(
        PlacesCase{"through named numbers",
                   {"sn = 0.04", "da = distance(h, a)", "ma = µ(da < sn)", "g = h + ma*(a - h)"},
                   {},
                   {{"a", 0.04}}},
        PlacesCase{"written out, the point second", {"m = µ(distance(a, h) < 0.1)"}, {}, {{"a", 0.1}}},
        PlacesCase{"the limit first, and at most",
                   {"m = µ(0.2 > distance(h, a)) + µ(0.3 ≥ distance(h, b))", "n = µ(distance(h, a) ≤ 0.1)"},
                   {},
                   {{"a", 0.2}, {"b", 0.3}}},
        PlacesCase{
            "through a copy of the distance", {"d = distance(h, b)", "e = d", "m = µ(e < 0.5)"}, {}, {{"b", 0.5}}},
        PlacesCase{"sticking rules within a distance, not the one without",
                   {"c = A + (0, 4)"},
                   {"Le point h doit coller au point b à moins de 0.25", "Le point h doit coller au point c",
                    "Le point h doit coller au point a à moins de 2*0.1"},
                   {{"b", 0.25}, {"a", 0.2}}},
        PlacesCase{"one place named twice keeps the larger distance",
                   {"m = µ(distance(h, a) < 0.1)"},
                   {"Le point h doit coller au point a à moins de 0.3"},
                   {{"a", 0.3}}},
        PlacesCase{"none that follows the point, nor a limit that does",
                   {"c = h + (1, 0)", "m = µ(distance(h, c) < 0.1)", "n = µ(distance(h, a) < distance(h, A)/10)",
                    "g = h + m*(a - h)", "t = µ(distance(g, a) = 0)*µ(distance(g, b) < 0.1)"},
                   {},
                   {}},
        PlacesCase{"none from an empty or a missing window",
                   {"z = 0", "m = µ(distance(h, a) < z) + µ(distance(h, b) < -1) + µ(distance(h, b) < 1/z)"},
                   {},
                   {}},
        PlacesCase{"none from other comparisons",
                   {"m = µ(distance(h, a) > 0.1) + µ(distance(h, b) = 0) + µ(distance(h, a) - 1 < 0.1)"},
                   {},
                   {}}));

// Once A moves to (2, 0) and the figure is evaluated, a stands at (3, 1). The distance from A to a
// is still √2, so w, the window, is √2/10, about 0.141.
TEST(Places, FollowTheirTargetAndTheWindowItsNumber) {
  QString error;
  auto f = test::readObjects(
      {"A point libre", "   Objet libre A, coordonnées: 0, 0", "h point libre", "   Objet libre h, coordonnées: 5, 5",
       "a = A + (1, 1)", "w = distance(A, a)/10", "m = µ(distance(h, a) < w)"},
      {}, &error);
  ASSERT_TRUE(f) << error.toStdString();
  f->movePoint(f->find("A"), {2, 0});
  f->evaluate();
  const std::vector<Place> p = placesOf(*f, f->find("h"));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].at, (Vec2{3, 1}));
  EXPECT_DOUBLE_EQ(p[0].within, std::sqrt(2.0) / 10);
  // A point that is not a point, or not there, has none.
  EXPECT_TRUE(placesOf(*f, f->find("m")).empty());
  EXPECT_TRUE(placesOf(*f, -1).empty());
  // size() is the first index past the last object, so both ends of the index range are tried.
  EXPECT_TRUE(placesOf(*f, f->size()).empty());
}
