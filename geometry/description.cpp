/*
 * Puts colours, polygon shapes and numbers into French words, and finds how polygons relate to a
 * point of a figure. The naming functions depend on nothing but their arguments. The two searches
 * over a figure's polygons first ask builtOn for one flag per object, indexed as the figure is,
 * and then filter the objects by those flags. The test of held pieces takes a copy of the figure,
 * moves a point in it and compares the polygon's value before and after, so the caller's figure
 * stays unchanged.
 */
#include "geometry/description.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/places.h"

namespace lv::geometry {

namespace {

// One arc of the hue circle: from the bound of the entry before it, included, up to its own bound,
// excluded.
struct Hue {
  double upTo;  // degrees
  const char16_t* name;
  const char16_t* feminine;  // the same when the name does not change
};
// The lookup takes the first entry whose bound exceeds the hue, so the bounds must rise. Red
// stands at both ends because the circle closes there: 350 passes the bound 345 and falls to the
// last entry.
constexpr Hue kHues[] = {
    {15, u"rouge", u"rouge"},      {40, u"orange", u"orange"},    {70, u"jaune", u"jaune"},
    {100, u"vert-jaune", nullptr}, {150, u"vert", u"verte"},      {195, u"turquoise", u"turquoise"},
    {255, u"bleu", u"bleue"},      {285, u"violet", u"violette"}, {320, u"magenta", u"magenta"},
    {345, u"rose", u"rose"},       {360, u"rouge", u"rouge"},
};

// Whether two lengths or two directions agree to the precision the
// constructions keep.
bool same(double a, double b) { return std::fabs(a - b) <= 1e-7 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// The tolerance grows with both lengths, so the test bears on the cosine and not on the size of
// the figure. A side of length zero passes it, and passes the parallel test too.
bool rightAngle(Vec2 u, Vec2 v) { return std::fabs(dot(u, v)) <= 1e-7 * norm(u) * norm(v); }
bool parallel(Vec2 u, Vec2 v) { return std::fabs(cross(u, v)) <= 1e-7 * norm(u) * norm(v); }

}  // namespace

QString colourName(Rgb c, bool feminine) {
  const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  const double light = (hi + lo) / 2, d = hi - lo;
  // The divisor is zero only for pure black or white, where d is zero as well, hence the test
  // before dividing.
  const double sat = d == 0 ? 0 : d / (1 - std::fabs(2 * light - 1));
  // Near black the saturation says little: (10, 0, 0) has saturation 1 but d is about 0.04, so the
  // second test names it black. It also keeps d away from zero for the hue below.
  if (sat < 0.15 || d < 0.08) {
    if (light < 0.1) return feminine ? QStringLiteral("noire") : QStringLiteral("noir");
    if (light > 0.9) return feminine ? QStringLiteral("blanche") : QStringLiteral("blanc");
    if (light < 0.4) return QStringLiteral("gris foncé");
    if (light > 0.7) return QStringLiteral("gris clair");
    return feminine ? QStringLiteral("grise") : QStringLiteral("gris");
  }
  // The strongest channel picks a third of the circle. Adding 6 before the remainder keeps reds
  // leaning to blue positive: (255, 0, 51) gives -0.2, then 5.8, so 348 degrees.
  double hue = hi == r   ? 60 * std::fmod((g - b) / d + 6, 6.0)
               : hi == g ? 60 * ((b - r) / d + 2)
                         : 60 * ((r - g) / d + 4);
  const Hue* h = &kHues[0];
  for (const Hue& k : kHues)
    if (hue < k.upTo) {
      h = &k;
      break;
    }
  // A colour with a word after it does not agree: "une pièce vert pâle".
  const char16_t* shade = light >= 0.85 ? u" pâle" : light < 0.3 ? u" foncé" : nullptr;
  if (shade) return QString::fromUtf16(h->name) + QString::fromUtf16(shade);
  return QString::fromUtf16(feminine && h->feminine ? h->feminine : h->name);
}

// Tests run from the most particular shape to the most general, so a square is not called a
// rectangle. The corners must come in order round the outline, since the sides are taken between
// neighbours.
QString shapeName(std::span<const Vec2> p) {
  const size_t n = p.size();
  if (n == 3) {
    const Vec2 a = p[1] - p[0], b = p[2] - p[1], c = p[0] - p[2];
    const bool right = rightAngle(a, c) || rightAngle(a, b) || rightAngle(b, c);
    const double la = norm(a), lb = norm(b), lc = norm(c);
    if (same(la, lb) && same(lb, lc)) return QStringLiteral("triangle équilatéral");
    const bool isosceles = same(la, lb) || same(lb, lc) || same(la, lc);
    if (right && isosceles) return QStringLiteral("triangle rectangle isocèle");
    if (right) return QStringLiteral("triangle rectangle");
    if (isosceles) return QStringLiteral("triangle isocèle");
    return QStringLiteral("triangle");
  }
  if (n == 4) {
    std::array<Vec2, 4> s;
    for (size_t k = 0; k < 4; ++k) s[k] = p[(k + 1) % 4] - p[k];
    const bool equalSides =
        same(norm(s[0]), norm(s[1])) && same(norm(s[1]), norm(s[2])) && same(norm(s[2]), norm(s[3]));
    // Three right corners are enough: they make opposite sides parallel, which settles the fourth.
    const bool rightAngles = rightAngle(s[0], s[1]) && rightAngle(s[1], s[2]) && rightAngle(s[2], s[3]);
    const bool pair1 = parallel(s[0], s[2]), pair2 = parallel(s[1], s[3]);
    if (equalSides && rightAngles) return QStringLiteral("carré");
    if (rightAngles) return QStringLiteral("rectangle");
    // Equal sides alone would let through an outline folded on itself, such as (0,0), (1,0),
    // (0,0), (0,1); its opposite sides are not parallel.
    if (equalSides && pair1 && pair2) return QStringLiteral("losange");
    if (pair1 && pair2) return QStringLiteral("parallélogramme");
    if (pair1 || pair2) return QStringLiteral("trapèze");
    return QStringLiteral("quadrilatère");
  }
  if (n == 5) return QStringLiteral("pentagone");
  if (n == 6) return QStringLiteral("hexagone");
  if (n > 6) return QStringLiteral("polygone à %1 côtés").arg(n);
  return QStringLiteral("polygone");
}

QString spokenNumber(double v, int decimals) {
  if (!std::isfinite(v)) return QStringLiteral("?");
  QString t = QString::number(v, 'f', decimals);
  // Without a decimal point the zeros count: 100 with no decimals must not lose them.
  if (t.contains(u'.')) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  // A small negative number rounds to a signed zero: -0.001 becomes "-0.00", is trimmed to "-0",
  // and is said "0".
  if (t == u"-0") t = QStringLiteral("0");
  return t.replace(u'.', u',');
}

std::vector<int> filledPolygonsMovedBy(const Figure& f, int i) {
  std::vector<int> out;
  if (i < 0 || i >= f.size()) return out;
  const std::vector<char> on = builtOn(f, i);
  // The search starts after i, so it relies on a figure listing an object after those it is built
  // on; i itself is never returned.
  for (int j = i + 1; j < f.size(); ++j) {
    const Node& n = f.node(j);
    if (on[static_cast<size_t>(j)] && n.kind == Kind::Polygon && n.style.filled && n.style.drawn && !n.internal)
      out.push_back(j);
  }
  return out;
}

QString regionName(const Figure& f, Vec2 at, int point) {
  const std::vector<char> on = builtOn(f, point);
  QString best;
  double bestArea = 0;
  for (int j = 0; j < f.size(); ++j) {
    const Node& n = f.node(j);
    const Value& v = f.value(j);
    if (n.op != Op::Polygon || !n.style.drawn || n.internal || !v.exists || v.pts.size() < 3) continue;
    if (point >= 0 && point < f.size() && on[static_cast<size_t>(j)]) continue;
    QString name;
    // One corner that is hidden, internal or shown without its name rejects the whole polygon,
    // since a partial name would mislead.
    for (int a : n.args) {
      const Node& c = f.node(a);
      if (c.kind != Kind::Point || c.internal || !c.style.drawn || c.style.name == NamePlace::None) {
        name.clear();
        break;
      }
      name += c.name;
    }
    if (name.isEmpty() || n.args.size() != v.pts.size()) continue;
    // Crossings of a ray to the right, and the area by the shoelace.
    bool inside = false;
    double area = 0;
    for (size_t k = 0, m = v.pts.size() - 1; k < v.pts.size(); m = k++) {
      const Vec2 p = v.pts[k], q = v.pts[m];
      // Comparing strictly on both ends counts a corner at the height of the ray once, and skips
      // level edges, which would divide by zero. In the square from (0,0) to (4,4), the point
      // (1,2) crosses the side x = 4 alone, so it is inside.
      if ((p.y > at.y) != (q.y > at.y) && at.x < (q.x - p.x) * (at.y - p.y) / (q.y - p.y) + p.x) inside = !inside;
      area += cross(q, p);
    }
    area = std::fabs(area) / 2;
    if (inside && (best.isEmpty() || area < bestArea)) {
      best = name;
      bestArea = area;
    }
  }
  return best;
}

std::vector<bool> heldInPlace(const Figure& f, std::span<const std::pair<int, int>> pairs) {
  std::vector<bool> out(pairs.size(), false);
  if (pairs.empty()) return out;
  // One copy to try the moves on; its sticking rules are dropped.
  Figure trial = f;
  // The copy is evaluated again here so that the values compared below are those without the
  // rules.
  trial.dropStickRules();
  trial.evaluate();
  for (size_t k = 0; k < pairs.size(); ++k) {
    const auto [point, polygon] = pairs[k];
    if (point < 0 || point >= f.size() || polygon < 0 || polygon >= f.size() || !trial.movable(point)) continue;
    // A point that a rule sticks to its place from near it, and that lies
    // there, is held in place: its piece jumps back from a small step.
    bool stuck = false;
    // The rules are read from the original figure, as the copy has lost its own.
    for (const StickRule& r : f.stickRules())
      stuck = stuck || (r.point == point && r.within && f.value(point).exists && f.value(r.target).exists &&
                        f.value(point).p == f.value(r.target).p);
    if (stuck) {
      out[k] = true;
      continue;
    }
    const Value before = trial.value(polygon);
    if (!before.exists) continue;
    const Vec2 at = trial.value(point).p;
    // A small step each way along each axis: a point on a segment follows
    // one of them, and one of each pair leaves a segment's end.
    const double step = 1e-6 * std::max(1.0, norm(at));
    bool held = true;
    for (Vec2 d : {Vec2{step, 0}, Vec2{-step, 0}, Vec2{0, step}, Vec2{0, -step}}) {
      trial.movePoint(point, at + d);
      trial.evaluate();
      // The comparison is exact: a single direction that changes the polygon is enough to say it
      // is free.
      held = held && trial.value(polygon) == before;
    }
    // The point goes back so that the next pair starts from the same figure.
    trial.movePoint(point, at);
    trial.evaluate();
    out[k] = held;
  }
  return out;
}

}  // namespace lv::geometry
