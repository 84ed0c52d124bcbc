/*
 * Holds the figure language to its own meaning and answers with the first fault found as text, an
 * empty string meaning none. Input bytes are decoded and tried as a figure; one that reads is
 * written, read back and compared, and its values are worked out a second time from the values of
 * each object's inputs. The same text, cut into lines, then drives a session on simulated time,
 * starting from that figure or from a built-in one when the input does not read. Every check stops
 * at its first difference, and objects are matched by index, so their order counts as part of the
 * figure.
 */
#include "fuzz/oracle.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "component/session.h"
#include "geometry/sent_line.h"
#include "platform/clock.h"

namespace lv::fuzz {

using namespace geometry;

namespace {

// A small figure with something of everything, for the lines to act on when
// the input is no figure of its own.
const char16_t kBase[] =
    u"Figure\r\n\r\n"
    u"Début de [Milieu]\r\nEntrée A: point\r\nEntrée B: point\r\nEntrée m: nom\r\n"
    u"Forme: #3 milieu de #1#2\r\nm milieu de [AB]\r\nFin de [Milieu]\r\n\r\n"
    u"Position de R: Xmin: -5, Xmax: 5, Ymax: 4\r\n\r\n"
    u"t = 0\r\nn entier libre de [0,50]\r\n   Objet libre n, paramètre: 3\r\n"
    u"x réel libre de [0,1]\r\n   Objet libre x, paramètre: 0.5\r\n"
    u"A point libre\r\n   Objet libre A, coordonnées: 0, 0\r\n"
    u"B point libre\r\n   Objet libre B, coordonnées: 3, 1\r\n"
    u"C point libre sur [A,B]\r\n   Objet libre C, paramètre: 0.25\r\n"
    u"D point libre\r\n   Objet libre D, coordonnées: 1, 2\r\n"
    u"M milieu de AB\r\nE = A + n*(B - A)/50\r\nv = (1, t)\r\n"
    u"G image de B par la rotation de centre A et d'angle 30*x\r\n"
    u"H point de coordonnées (x, n/10)\r\nI intersection des droites (AB) et (DG)\r\n"
    u"q polygone ABD translaté de v\r\n   Bleu, plein\r\ns segment [AB]\r\nd droite (DM)\r\n\r\n"
    u"P commande de la touche P: n = n + µ(n < 50)\r\nQ commande de la touche Q: répéter 20 fois P toutes les 20 ms\r\n"
    u"Z commande de la touche Z: remettre R, A, n, C à leurs places mémorisées\r\n"
    u"   Places mémorisées de Z: -5 5 4 0 0 3 0.25\r\n\r\n"
    u"Le point D doit coller au point E\r\n\r\nLe point M affiche le message: au milieu\r\n\r\n"
    u"Fin de la figure";

// How near two computations of one number must agree: the language's
// tolerance, taken on the largest magnitude the computation met.
bool close(double a, double b, double scale) {
  // The 1.0 makes the tolerance absolute near zero: 0 and 5e-10 agree. Further out it is relative:
  // with a scale of 1e6, numbers may differ by 1e-3. A NaN agrees with nothing, itself included,
  // since the comparison is then false; two equal infinities fail too, their difference being NaN.
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b), scale});
}
bool close(Vec2 a, Vec2 b, double scale) { return close(a.x, b.x, scale) && close(a.y, b.y, scale); }

double magnitude(Vec2 p) { return std::max(std::fabs(p.x), std::fabs(p.y)); }

// Two values that do not exist are equal whatever their other fields hold. For existing ones n, p,
// q and pts are all compared, also those the object's kind has no use for, so an operation that
// begins to fill one more field must do so in expectedOf as well.
bool sameValue(const Value& a, const Value& b, double scale = 0) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  if (!close(a.n, b.n, scale) || !close(a.p, b.p, scale) || !close(a.q, b.q, scale)) return false;
  if (a.pts.size() != b.pts.size()) return false;
  for (size_t k = 0; k < a.pts.size(); ++k)
    if (!close(a.pts[k], b.pts[k], scale)) return false;
  return true;
}

// Seventeen significant digits tell any two doubles apart, so a difference just over the tolerance
// still shows in the message.
QString said(const Vec2& p) { return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17); }

QString said(const Value& v) {
  if (!v.exists) return QStringLiteral("nothing");
  QString s = QStringLiteral("n %1, p %2, q %3").arg(v.n, 0, 'g', 17).arg(said(v.p), said(v.q));
  if (!v.pts.empty()) s += QStringLiteral(", %1 corners from %2").arg(v.pts.size()).arg(said(v.pts.front()));
  return s;
}

QString objectName(const Figure& f, int i) {
  const QString& n = f.node(i).name;
  return QStringLiteral("object %1 (%2)").arg(i).arg(n.isEmpty() ? QStringLiteral("inner") : n);
}

// A copy whose evaluation is done: evaluating it once more changes nothing.
bool settled(const Figure& f) {
  // The extra evaluation is spent on a copy because it can move values, and the figure under test
  // must stay as it was for the comparisons that follow.
  Figure again = f;
  return !again.evaluate();
}

// With values false, the free places, parameters and computed values are left out, but names,
// operations, inputs, expressions, commands and rules must still match.
QString sameFigure(const Figure& a, const Figure& b, bool values) {
  // The sizes come first because the loop below uses one index for both figures.
  if (a.size() != b.size()) return QStringLiteral("%1 objects, then %2").arg(a.size()).arg(b.size());
  for (int i = 0; i < a.size(); ++i) {
    const Node &x = a.node(i), &y = b.node(i);
    const QString what = objectName(a, i);
    if (x.name != y.name || x.kind != y.kind || x.op != y.op || x.internal != y.internal ||
        x.construction != y.construction)
      return what + QStringLiteral(": another object read back");
    if (!(x.style == y.style)) return what + QStringLiteral(": its attributes changed");
    if (x.message != y.message) return what + QStringLiteral(": its message changed");
    if (x.args != y.args) return what + QStringLiteral(": other inputs read back");
    if (x.exprs.size() != y.exprs.size()) return what + QStringLiteral(": other expressions read back");
    // Expressions are compared by the text they keep, so two spellings of one formula count as
    // different.
    for (size_t k = 0; k < x.exprs.size(); ++k)
      if (x.exprs[k].text() != y.exprs[k].text()) return what + QStringLiteral(": its expression changed");
    if (!close(x.lo, y.lo, 0) || !close(x.hi, y.hi, 0)) return what + QStringLiteral(": its bounds changed");
    if (values) {
      // arg() binds to the literal alone, before the +, so a percent sign in the object's name is
      // not taken for a place to fill.
      if (!close(x.place, y.place, 0) || !close(x.param, y.param, 0))
        return what + QStringLiteral(": its free value %1 / %2 read back as %3 / %4")
                          .arg(said(x.place))
                          .arg(x.param)
                          .arg(said(y.place))
                          .arg(y.param);
      if (!sameValue(a.value(i), b.value(i)))
        return what + QStringLiteral(": value %1, read back %2").arg(said(a.value(i)), said(b.value(i)));
    }
  }
  if (a.commands().size() != b.commands().size()) return QStringLiteral("the commands changed");
  for (size_t c = 0; c < a.commands().size(); ++c) {
    const Command &x = a.commands()[c], &y = b.commands()[c];
    // The order matters here: the presence of expr is compared before its text, so y.expr is read
    // only when both exist, and the number of places is settled before the loop below indexes both
    // lists.
    if (x.name != y.name || x.key != y.key || x.kind != y.kind || x.target != y.target || x.repeated != y.repeated ||
        x.times != y.times || x.intervalMs != y.intervalMs || x.objects != y.objects ||
        x.places.size() != y.places.size() || x.expr.has_value() != y.expr.has_value() ||
        (x.expr && x.expr->text() != y.expr->text()))
      return QStringLiteral("command %1 changed").arg(x.name);
    for (size_t k = 0; k < x.places.size(); ++k)
      if (!close(x.places[k], y.places[k], 0)) return QStringLiteral("the places of command %1 changed").arg(x.name);
  }
  if (a.stickRules().size() != b.stickRules().size()) return QStringLiteral("the sticking rules changed");
  for (size_t r = 0; r < a.stickRules().size(); ++r) {
    const StickRule &x = a.stickRules()[r], &y = b.stickRules()[r];
    if (x.point != y.point || x.target != y.target || x.within.has_value() != y.within.has_value() ||
        (x.within && x.within->text() != y.within->text()))
      return QStringLiteral("sticking rule %1 changed").arg(r + 1);
  }
  if (a.messages() != b.messages()) return QStringLiteral("the messages changed");
  if (a.frame() != b.frame() || !(a.window() == b.window())) return QStringLiteral("the frame changed");
  if (a.angleUnit() != b.angleUnit()) return QStringLiteral("the angle unit changed");
  if (a.title() != b.title()) return QStringLiteral("the title changed");
  return {};
}

// The points an object's inputs give: a line's or a segment's two, a
// polygon's corners, a point itself; nothing when one does not exist.
std::optional<std::vector<Vec2>> inputsOf(const Figure& f, const Node& nd) {
  // The points are laid end to end in the order of the inputs, and expectedOf relies on these
  // positions. For the intersection of (AB) and (DG), two line inputs give A, B, D, G at 0 to 3; a
  // point followed by a line takes 0, then 1 and 2.
  std::vector<Vec2> in;
  for (int a : nd.args) {
    // An index outside the figure counts as a missing input, and one missing input makes the whole
    // list missing.
    if (a < 0 || a >= f.size()) return std::nullopt;
    const Value& v = f.value(a);
    if (!v.exists) return std::nullopt;
    switch (f.node(a).kind) {
      case Kind::Line:
      case Kind::Segment:
        in.push_back(v.p);
        in.push_back(v.q);
        break;
      case Kind::Polygon:
        in.insert(in.end(), v.pts.begin(), v.pts.end());
        break;
      default:
        in.push_back(v.p);
        break;
    }
  }
  return in;
}

// A positive angle turns from the x axis towards the y axis: 90 degrees takes (1, 0) to (0, 1), up
// to rounding.
Vec2 turned(Vec2 v, double angle, AngleUnit unit) {
  const double r = unit == AngleUnit::Degrees ? angle * std::numbers::pi / 180.0 : angle;
  return {std::cos(r) * v.x - std::sin(r) * v.y, std::sin(r) * v.x + std::cos(r) * v.y};
}

std::optional<Vec2> mirrored(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const double dd = dot(d, d);
  if (dd == 0) return std::nullopt;
  // Doubles the foot of the perpendicular and takes p away. With p = (1, 2) and the axis from (0,
  // 0) to (4, 0), the dot product 4 over 16 gives the foot (1, 0), and the result is (1, -2).
  return 2.0 * (a + (dot(p - a, d) / dd) * d) - p;
}

// Where the line through p along u meets the one through q along w, by
// Cramer's rule; `borderline` when they are so near parallel that whether
// they meet is the engine's call.
std::optional<Vec2> crossing(Vec2 p, Vec2 u, Vec2 q, Vec2 w, bool* borderline) {
  // For p = (0, 0), u = (2, 0), q = (1, -1), w = (0, 1), det is 2 and t is (1 * 1 - (-1) * 0) / 2
  // = 0.5, so the lines meet at (1, 0).
  const double det = u.x * w.y - u.y * w.x;
  const double size = norm(u) * norm(w);
  *borderline = std::fabs(det) <= 1e-10 * size;
  // det over size is the sine of the angle between the directions, so the limits do not depend on
  // how long u and w are. Between 1e-13 and 1e-10 a point is still returned, but it comes with
  // borderline set and the callers drop the check.
  if (std::fabs(det) <= 1e-13 * size || det == 0) return std::nullopt;
  const double t = ((q.x - p.x) * w.y - (q.y - p.y) * w.x) / det;
  return p + t * u;
}

// A value left as constructed says that the object must not exist; that is a claim to be checked,
// unlike check = false, which makes none.
struct Expected {
  Value value;
  bool check = true;  // false: nothing to say of this one
  double scale = 0;   // the largest magnitude met
};

// What object i must be, from its inputs' values.
Expected expectedOf(const Figure& f, int i) {
  // Inputs are taken as the figure holds them, not as recomputed here, so an object is judged on
  // its own operation and a wrong input is not blamed on what is built from it.
  const Node& nd = f.node(i);
  Expected e;
  Value& v = e.value;
  auto point = [&](std::optional<Vec2> p) {
    // A result that overflowed to infinity or became NaN counts as no point at all.
    if (p && finite(*p)) {
      v.exists = true;
      v.p = *p;
    }
  };
  auto number = [&](const Expression& x) -> std::optional<double> {
    const Quantity q = f.valueOf(x);
    if (!q.exists) return std::nullopt;
    return q.n;
  };
  const auto gathered = inputsOf(f, nd);
  if (!gathered) return e;  // an input missing: nothing
  const std::vector<Vec2>& in = *gathered;
  // Subtracting large, nearly equal coordinates leaves an error in proportion to them and not to
  // the small result, hence a tolerance that follows the inputs.
  for (Vec2 p : in) e.scale = std::max(e.scale, magnitude(p));
  bool borderline = false;
  switch (nd.op) {
    case Op::Expression: {
      // The figure's own evaluator is asked again here, so this case checks that the stored value
      // is up to date and in the right field: n for a number, p for the rest.
      const Quantity q = f.valueOf(nd.exprs[0]);
      v.exists = q.exists;
      if (q.exists && nd.kind == Kind::Number) v.n = q.n;
      if (q.exists && nd.kind != Kind::Number) v.p = q.v;
      return e;
    }
    case Op::FreeInteger:
    case Op::FreeReal:
      v.exists = true;
      v.n = nd.param;
      return e;
    case Op::Frame:
      v.exists = true;
      return e;
    case Op::FreePoint:
      point(nd.place);
      return e;
    case Op::PointOnSegment:
      // The parameter runs from 0 at the first end to 1 at the second: 0.25 between (0, 0) and (3,
      // 1) gives (0.75, 0.25).
      point(in[0] + nd.param * (in[1] - in[0]));
      return e;
    case Op::Rotation:
      // The point to turn comes first and the centre second; an angle that does not exist leaves
      // no point.
      if (auto a = number(nd.exprs[0])) point(in[1] + turned(in[0] - in[1], *a, f.angleUnit()));
      return e;
    case Op::Reflection:
      point(mirrored(in[0], in[1], in[2]));
      return e;
    case Op::PointReflection:
      point(2.0 * in[1] - in[0]);
      return e;
    case Op::ParallelPoint:
      // Points 0 and 1 give the line to land on, 2 the point passed through, 3 and 4 the
      // direction. When either pair coincides, borderline stays false, so the absence of a result
      // is still checked.
      if (!(in[0] == in[1]) && !(in[3] == in[4]))
        point(crossing(in[0], in[1] - in[0], in[2], in[4] - in[3], &borderline));
      e.check = !borderline;
      return e;
    case Op::Intersection:
      if (!(in[0] == in[1]) && !(in[2] == in[3]))
        point(crossing(in[0], in[1] - in[0], in[2], in[3] - in[2], &borderline));
      e.check = !borderline;
      return e;
    case Op::Midpoint:
      point(Vec2{(in[0].x + in[1].x) / 2, (in[0].y + in[1].y) / 2});
      return e;
    case Op::Centroid: {
      Vec2 s;
      // Each gathered point weighs the same, so a polygon given as input counts once per corner.
      for (Vec2 p : in) s = s + p;
      point(s / static_cast<double>(in.size()));
      return e;
    }
    case Op::CoordinatePoint: {
      const Quantity q = f.valueOf(nd.exprs[0]);
      if (q.exists) point(q.v);
      return e;
    }
    case Op::RayPoint: {
      const auto d = number(nd.exprs[0]);
      const double len = distance(in[0], in[1]);
      // A distance of 10 from (0, 0) towards (3, 4) has len 5 and lands on (6, 8). A negative
      // distance, or two equal points, gives nothing.
      if (d && *d >= 0 && len != 0) point(in[0] + (*d / len) * (in[1] - in[0]));
      return e;
    }
    case Op::Line:
    case Op::Segment:
      // A segment may shrink to a point and still exist; a line needs two distinct points.
      if (nd.op == Op::Line && in[0] == in[1]) return e;
      v.exists = true;
      v.p = in[0];
      v.q = in[1];
      return e;
    case Op::ParallelLine:
    case Op::PerpendicularLine: {
      const Vec2 d = in[1] - in[0];
      if (d == Vec2{}) return e;
      v.exists = true;
      v.p = in[2];
      // The perpendicular turns the direction by a quarter: (3, 1) becomes (-1, 3). As sameValue
      // compares p and q themselves, the engine must choose this very second point, not just any
      // point of the same line.
      v.q = in[2] + (nd.op == Op::ParallelLine ? d : Vec2{-d.y, d.x});
      return e;
    }
    case Op::Polygon:
      v.exists = true;
      v.pts = in;
      return e;
    case Op::TranslatedPolygon: {
      const Quantity t = f.valueOf(nd.exprs[0]);
      if (!t.exists) return e;
      v.exists = true;
      for (Vec2 p : in) v.pts.push_back(p + t.v);
      // A long translation can cancel large coordinates, so its own size has to widen the
      // tolerance too.
      e.scale = std::max(e.scale, magnitude(t.v));
      return e;
    }
    case Op::RotatedPolygon: {
      const auto a = number(nd.exprs[0]);
      if (!a) return e;
      v.exists = true;
      // The last gathered point is the centre, so the corners are all those before it: a triangle
      // gives four points and three turned corners.
      for (size_t k = 0; k + 1 < in.size(); ++k)
        v.pts.push_back(in.back() + turned(in[k] - in.back(), *a, f.angleUnit()));
      return e;
    }
    case Op::PointReflectedPolygon:
      v.exists = true;
      for (size_t k = 0; k + 1 < in.size(); ++k) v.pts.push_back(2.0 * in.back() - in[k]);
      return e;
    case Op::ReflectedPolygon: {
      // Here the last two points are the axis, and the corners stop before them.
      const Vec2 a = in[in.size() - 2], b = in.back();
      if (a == b) return e;
      v.exists = true;
      for (size_t k = 0; k + 2 < in.size(); ++k) v.pts.push_back(*mirrored(in[k], a, b));
      return e;
    }
  }
  // Reached by an operation that has no case above; it goes unchecked until it is given one.
  e.check = false;
  return e;
}

// A free object's state, all that a line may change.
struct FreeState {
  Vec2 place;
  double param = 0;
  std::vector<Expression> exprs;
};

bool heldByARule(const Figure& f, int i) {
  // A sticking rule may move its point after a line has placed it, so what the line said need not
  // be what the point holds.
  return std::any_of(f.stickRules().begin(), f.stickRules().end(), [i](const StickRule& r) { return r.point == i; });
}

// What an accepted assignment or value must have done to its object.
QString carriedOut(const Figure& f, const SentLine& s, const QString& line) {
  // Called on the figure after the line has acted. A line that names no object in the figure gives
  // nothing to compare.
  const int i = s.object;
  if (i < 0 || i >= f.size()) return {};
  const Node& nd = f.node(i);
  const QString what = objectName(f, i) + QStringLiteral(" after « ") + line.left(80) + QStringLiteral(" »");
  auto param = [&](double wanted) -> QString {
    double v = wanted;
    switch (nd.op) {
      case Op::FreeInteger:
        // Rounding comes before clamping. In [0, 50], 7.6 must become 8, 2.5 becomes 3 as
        // std::round takes halves away from zero, and 70 becomes 50. The bounds must be in order,
        // as std::clamp requires.
        v = std::clamp(std::round(wanted), nd.lo, nd.hi);
        break;
      case Op::FreeReal:
        v = std::clamp(wanted, nd.lo, nd.hi);
        break;
      case Op::PointOnSegment:
        if (heldByARule(f, i)) return {};
        v = std::clamp(wanted, 0.0, 1.0);
        break;
      default:
        return {};
    }
    if (!close(nd.param, v, 0)) return what + QStringLiteral(": parameter %1, not %2").arg(nd.param).arg(v);
    return {};
  };
  if (s.kind == SentLine::Kind::Assignment) {
    // An assignment carries either an expression, which must now be the object's first one, or a
    // plain number, which is held to the object's bounds.
    if (s.expression) {
      if (nd.exprs.empty() || nd.exprs[0].text() != s.expression->text())
        return what + QStringLiteral(": its expression is not the one sent");
      return {};
    }
    return param(s.number);
  }
  if (s.kind == SentLine::Kind::Value) {
    if (nd.op == Op::FreePoint) {
      if (heldByARule(f, i)) return {};
      if (!close(nd.place, s.value.place, 0))
        return what + QStringLiteral(": at %1, not at %2").arg(said(nd.place), said(s.value.place));
      return {};
    }
    return param(s.value.param);
  }
  return {};
}

// Copied out, so that they can still be compared once a later line has changed the figure.
std::vector<Value> valuesOf(const Figure& f) {
  std::vector<Value> out;
  out.reserve(static_cast<size_t>(f.size()));
  for (int i = 0; i < f.size(); ++i) out.push_back(f.value(i));
  return out;
}

QString sameValues(const Figure& f, const std::vector<Value>& before, const QString& after) {
  if (static_cast<size_t>(f.size()) != before.size())
    return QStringLiteral("%1 objects, then %2 after %3").arg(before.size()).arg(f.size()).arg(after);
  for (int i = 0; i < f.size(); ++i)
    if (!sameValue(before[static_cast<size_t>(i)], f.value(i)))
      return objectName(f, i) + QStringLiteral(": %1 before %2, %3 after")
                                    .arg(said(before[static_cast<size_t>(i)]), after, said(f.value(i)));
  return {};
}

}  // namespace

QString roundTripFault(const Figure& f) {
  const QString written = f.write();
  QString error;
  const auto again = Figure::read(written, &error);
  if (!again) return QStringLiteral("the text written back does not read: ") + error;
  // Rules that chase each other (a point stuck to a target built on it)
  // leave a figure's evaluation unsettled after their bounded rounds: read
  // again, it takes more rounds, and its values and text move on.
  const bool steady = settled(f);
  // The structure must match in any case; the values are compared only for a settled figure, and
  // so is the second text below.
  if (const QString d = sameFigure(f, *again, steady); !d.isEmpty()) return QStringLiteral("read back: ") + d;
  if (steady && again->write() != written) return QStringLiteral("written twice, two texts");
  return {};
}

QString computedFault(const Figure& f) {
  for (int i = 0; i < f.size(); ++i) {
    const Expected e = expectedOf(f, i);
    if (!e.check) continue;
    const Value& got = f.value(i);
    double scale = e.scale;
    // Adds the size of the result itself, so that a small coordinate is judged beside a large one:
    // for a point at (0.001, 1e6), x may be off by 1e-3.
    if (got.exists) scale = std::max({scale, magnitude(got.p), magnitude(got.q)});
    if (!sameValue(e.value, got, scale))
      return objectName(f, i) + QStringLiteral(": computed %1, should be %2").arg(said(got), said(e.value));
  }
  return {};
}

QString sessionFault(const Figure& f, const QStringList& lines) {
  SimulatedClock clock;
  // Installed before the session is built and, being declared earlier, removed after it is
  // destroyed, so the session lives wholly on simulated time.
  ScopedClock installed(clock);
  component::Session s(f, {229, 229, 229});
  // changed remembers that anything changed since the start; changedNow covers only the time since
  // the values were last looked at.
  bool changed = false, changedNow = false;
  s.onChange = [&](const component::Session::Change&) { changed = changedNow = true; };
  // The values are looked at again only where something changed them.
  auto computed = [&]() -> QString {
    // Reads the flag and clears it in one step, so that one change is checked once.
    if (!std::exchange(changedNow, false)) return {};
    if (const QString d = computedFault(s.figure()); !d.isEmpty()) return QStringLiteral("in the session: ") + d;
    return {};
  };
  for (const QString& line : lines) {
    // A line of one character is a key press, such as P for the command P of the built-in figure.
    // The text is split at line feeds alone, so a P followed by a carriage return has two
    // characters and is sent as a line, as is an empty one.
    if (line.size() == 1) {
      s.pressKey(line[0]);
    } else {
      // The flag is set aside and cleared so that a change seen after the call belongs to this
      // line; it is put back below so that no pending check is lost.
      const bool before = std::exchange(changedNow, false);
      s.executeligne(line);
      if (!s.lastError().isEmpty()) {
        // Refused: nothing changed, nothing was said to change.
        if (changedNow)
          return QStringLiteral("« %1 », refused (%2), changed the figure").arg(line.left(80), s.lastError());
      } else if (!line.trimmed().startsWith(QStringLiteral("Figure"))) {
        // Read again on the figure it changed (the same names, the same
        // objects): what the line gives an object is what it must hold.
        const SentLine sent = parseSentLine(s.figure(), line);
        if (sent.kind == SentLine::Kind::Error)
          return QStringLiteral("« %1 » taken, then refused: %2").arg(line.left(80), sent.error.message);
        // Must come before the clock moves on, while the object still holds what the line gave it
        // and no repeated command has had its turn.
        if (const QString d = carriedOut(s.figure(), sent, line); !d.isEmpty()) return d;
      }
      changedNow = changedNow || before;
    }
    // The values are looked at twice per line, first for what the line did, then for what the
    // passing of time did.
    if (const QString d = computed(); !d.isEmpty()) return d;
    clock.advance(0.02);
    if (const QString d = computed(); !d.isEmpty()) return d;
  }
  // Lets repeated commands run on before the text is taken.
  clock.advance(1.0);
  if (const QString d = computed(); !d.isEmpty()) return d;
  // What nothing changed is the figure read and written back already.
  if (!changed) return {};
  const QString now = s.textecourant();
  const std::vector<Value> before = valuesOf(s.figure());
  // The text, the values and this answer must all be taken before the text is sent back, since
  // sending it may move an unsettled figure.
  const bool steady = settled(s.figure());
  s.executeligne(now);
  if (!s.lastError().isEmpty()) return QStringLiteral("the session's text sent back is refused: ") + s.lastError();
  // A refusal is a fault for any figure; equal values and equal text are asked only of a settled
  // one.
  if (!steady) return {};
  if (const QString d = sameValues(s.figure(), before, QStringLiteral("its text sent back")); !d.isEmpty()) return d;
  if (s.textecourant() != now) return QStringLiteral("the session's text sent back changes it");
  return {};
}

QString inputFault(const QByteArray& input) {
  // Built on the first call and kept for the later ones. The result of the read is used without a
  // test, so an edit to kBase must leave it a text that reads.
  static const Figure base = [] {
    // A refused line is logged; here every other input is one.
    QLoggingCategory::setFilterRules(QStringLiteral("lavoisette.*=false"));
    return *Figure::read(QString::fromUtf16(kBase));
  }();
  // Bytes that are not valid UTF-8 become replacement characters, so any input gives a text.
  const QString text = QString::fromUtf8(input);
  const auto f = Figure::read(text);
  if (f) {
    if (const QString d = roundTripFault(*f); !d.isEmpty()) return d;
    if (const QString d = computedFault(*f); !d.isEmpty()) return QStringLiteral("as read: ") + d;
  }
  // The text plays both parts: when it reads as a figure, its own lines are then sent one by one
  // to a session holding that figure.
  return sessionFault(f ? *f : base, text.split(u'\n'));
}

}  // namespace lv::fuzz
