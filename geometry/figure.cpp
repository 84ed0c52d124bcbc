#include "geometry/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/limits.h"
#include "geometry/number_format.h"
#include "geometry/planted.h"

namespace lv::geometry {

namespace {

// Rotation by an angle in the figure's unit; quarter turns are exact, so that
// a square built by rotations keeps its right angles to the last digit.
Vec2 rotate(Vec2 v, double angle, AngleUnit unit) {
  const double turns = unit == AngleUnit::Degrees ? angle / 90.0 : angle / (std::numbers::pi / 2);
  double c, s;
  if (unit == AngleUnit::Degrees && turns == std::floor(turns) && std::fabs(turns) < 1e9) {
    const long q = static_cast<long>(std::fmod(turns, 4.0) + 4) % 4;
    static const double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    c = kCos[q];
    s = kSin[q];
  } else {
    const double r = unit == AngleUnit::Degrees ? angle * std::numbers::pi / 180.0 : angle;
    c = std::cos(r);
    s = std::sin(r);
  }
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

std::optional<Vec2> reflect(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const double dd = dot(d, d);
  if (dd == 0) return std::nullopt;
  const Vec2 foot = a + (dot(p - a, d) / dd) * d;
  return 2.0 * foot - p;
}

// Where the line through p with direction u meets the line through q with
// direction w; nothing when they are parallel.
std::optional<Vec2> meet(Vec2 p, Vec2 u, Vec2 q, Vec2 w) {
  const double det = cross(u, w);
  if (!(std::fabs(det) > 1e-12 * norm(u) * norm(w))) return std::nullopt;
  return p + (cross(q - p, w) / det) * u;
}

}  // namespace

std::optional<Type> typeOfKind(Kind k) {
  switch (k) {
    case Kind::Number:
      return Type::Number;
    case Kind::Point:
      return Type::Point;
    case Kind::Vector:
      return Type::Vector;
    default:
      return std::nullopt;
  }
}

std::optional<Vec2> Figure::point(const QString& name) const {
  const int i = find(name);
  if (i < 0 || node(i).kind != Kind::Point || !value(i).exists) return std::nullopt;
  return value(i).p;
}

std::optional<double> Figure::number(const QString& name) const {
  const int i = find(name);
  if (i < 0 || node(i).kind != Kind::Number || !value(i).exists) return std::nullopt;
  return value(i).n;
}

Quantity Figure::quantity(int i) const {
  const Value& v = value(i);
  Quantity q;
  q.exists = v.exists;
  q.n = v.n;
  q.v = v.p;
  return q;
}

// Computes object i into `v`, whose storage (a polygon's corners) is reused
// from one pass to the next, so that a pass allocates nothing once the
// figure has been evaluated once.
void Figure::compute(int i, Value& v) {
  const Node& nd = node(i);
  v.exists = false;
  v.n = 0;
  v.p = v.q = {};
  v.pts.clear();
  if (!gatherInputs(nd)) return;
  switch (nd.op) {
    case Op::Expression: {
      const Quantity q = valueOf(nd.exprs[0]);
      if (!q.exists) return;
      v.exists = true;
      if (nd.kind == Kind::Number)
        v.n = q.n;
      else
        v.p = q.v;
      return;
    }
    case Op::FreeInteger:
    case Op::FreeReal:
      v.exists = true;
      v.n = nd.param;
      return;
    case Op::Frame:
      v.exists = true;
      return;
    default:
      if (nd.kind == Kind::Point)
        computePoint(nd, v);
      else
        computeShape(nd, v);
      return;
  }
}

// The points the node's inputs give, in `inputs_`: a line's or a segment's
// two, a polygon's corners, a point itself. False when one does not exist.
bool Figure::gatherInputs(const Node& nd) {
  std::vector<Vec2>& in = inputs_;
  in.clear();
  for (int a : nd.args) {
    const Value& av = value(a);
    if (!av.exists) return false;
    switch (node(a).kind) {
      case Kind::Line:
      case Kind::Segment:
        in.push_back(av.p);
        in.push_back(av.q);
        break;
      case Kind::Polygon:
        in.insert(in.end(), av.pts.begin(), av.pts.end());
        break;
      default:
        in.push_back(av.p);
        break;
    }
  }
  return true;
}

void Figure::computePoint(const Node& nd, Value& v) {
  const std::vector<Vec2>& in = inputs_;
  auto point = [&](std::optional<Vec2> p) {
    if (p && finite(*p)) {
      v.exists = true;
      v.p = *p;
    }
  };
  switch (nd.op) {
    case Op::FreePoint:
      return point(nd.place);
    case Op::PointOnSegment:
      return point(in[0] + nd.param * (in[1] - in[0]));
    case Op::Rotation: {
      const Quantity a = valueOf(nd.exprs[0]);
      if (!a.exists) return;
      return point(in[1] + rotate(in[0] - in[1], a.n, unit_));
    }
    case Op::Reflection:
      return point(reflect(in[0], in[1], in[2]));
    case Op::PointReflection:
      return point(2.0 * in[1] - in[0]);
    case Op::ParallelPoint:
      // On the line (in0 in1), through in2 along (in3 in4).
      if (in[0] == in[1] || in[3] == in[4]) return;
      return point(meet(in[0], in[1] - in[0], in[2], in[4] - in[3]));
    case Op::Intersection:
      if (in[0] == in[1] || in[2] == in[3]) return;
      return point(meet(in[0], in[1] - in[0], in[2], in[3] - in[2]));
    case Op::Midpoint:
      if (LV_PLANTED(MidpointAtTwoFifths)) return point(in[0] + 0.4 * (in[1] - in[0]));
      return point(0.5 * (in[0] + in[1]));
    case Op::Centroid: {
      Vec2 s;
      for (Vec2 p : in) s = s + p;
      return point(s / static_cast<double>(in.size()));
    }
    case Op::CoordinatePoint: {
      const Quantity q = valueOf(nd.exprs[0]);
      if (!q.exists) return;
      return point(q.v);
    }
    case Op::RayPoint: {
      const Quantity d = valueOf(nd.exprs[0]);
      const double len = distance(in[0], in[1]);
      if (!d.exists || d.n < 0 || len == 0) return;
      return point(in[0] + (d.n / len) * (in[1] - in[0]));
    }
    default:
      return;
  }
}

void Figure::computeShape(const Node& nd, Value& v) {
  const std::vector<Vec2>& in = inputs_;
  switch (nd.op) {
    case Op::Line:
      if (in[0] == in[1]) return;
      [[fallthrough]];
    case Op::Segment:
      v.exists = true;
      v.p = in[0];
      v.q = in[1];
      return;
    case Op::ParallelLine:
    case Op::PerpendicularLine: {
      // Along (in0 in1), or a quarter turn from it, through in2.
      const Vec2 d = in[1] - in[0];
      if (d == Vec2{}) return;
      v.exists = true;
      v.p = in[2];
      v.q = in[2] + (nd.op == Op::ParallelLine ? d : Vec2{-d.y, d.x});
      return;
    }
    case Op::Polygon:
      v.exists = true;
      v.pts.assign(in.begin(), in.end());
      return;
    case Op::TranslatedPolygon: {
      const Quantity t = valueOf(nd.exprs[0]);
      if (!t.exists) return;
      v.exists = true;
      for (Vec2 p : in) v.pts.push_back(p + t.v);
      return;
    }
    case Op::RotatedPolygon: {
      const Quantity a = valueOf(nd.exprs[0]);
      if (!a.exists) return;
      const Vec2 c = in.back();
      v.exists = true;
      for (size_t k = 0; k + 1 < in.size(); ++k) v.pts.push_back(c + rotate(in[k] - c, a.n, unit_));
      return;
    }
    case Op::PointReflectedPolygon: {
      const Vec2 c = in.back();
      v.exists = true;
      for (size_t k = 0; k + 1 < in.size(); ++k) v.pts.push_back(2.0 * c - in[k]);
      return;
    }
    case Op::ReflectedPolygon: {
      const Vec2 a = in[in.size() - 2], b = in.back();
      if (a == b) return;
      v.exists = true;
      for (size_t k = 0; k + 2 < in.size(); ++k) v.pts.push_back(*reflect(in[k], a, b));
      return;
    }
    default:
      return;
  }
}

void Figure::linkInputs() {
  readsFrom_.clear();
  readsAt_.assign(1, 0);
  for (const Node& n : nodes_) {
    readsFrom_.insert(readsFrom_.end(), n.args.begin(), n.args.end());
    for (const Expression& e : n.exprs) {
      const std::vector<int> refs = e.references();
      readsFrom_.insert(readsFrom_.end(), refs.begin(), refs.end());
    }
    readsAt_.push_back(static_cast<int>(readsFrom_.size()));
  }
  // The other way round: for each object, those defined after it that read
  // it, so that a pass goes only where a change leads. An object that reads
  // one defined after itself is computed at every pass.
  const size_t n = nodes_.size();
  late_.assign(n, 0);
  readersAt_.assign(n + 1, 0);
  for (size_t i = 0; i < n; ++i)
    for (int r = readsAt_[i]; r < readsAt_[i + 1]; ++r) {
      const auto from = static_cast<size_t>(readsFrom_[static_cast<size_t>(r)]);
      if (from >= i)
        late_[i] = 1;
      else
        ++readersAt_[from + 1];
    }
  for (size_t i = 0; i < n; ++i) readersAt_[i + 1] += readersAt_[i];
  readers_.resize(static_cast<size_t>(readersAt_[n]));
  std::vector<int> at(readersAt_.begin(), readersAt_.end() - 1);
  for (size_t i = 0; i < n; ++i)
    for (int r = readsAt_[i]; r < readsAt_[i + 1]; ++r) {
      const auto from = static_cast<size_t>(readsFrom_[static_cast<size_t>(r)]);
      if (from < i) readers_[static_cast<size_t>(at[from]++)] = static_cast<int>(i);
    }
  linked_ = true;
}

void Figure::replaceExpression(int i, const Expression& e) {
  nodes_[static_cast<size_t>(i)].exprs[0] = e;
  // An object that reads more than it did needs the figure linked again;
  // one that reads the same or less may keep its old inputs: reading an
  // object it no longer uses only has it computed again when that changes.
  if (linked_ && static_cast<size_t>(i) + 1 < readsAt_.size()) {
    const auto from = readsFrom_.begin() + readsAt_[static_cast<size_t>(i)];
    const auto to = readsFrom_.begin() + readsAt_[static_cast<size_t>(i) + 1];
    for (int r : e.references())
      if (std::find(from, to, r) == to) {
        linked_ = false;
        break;
      }
  } else {
    linked_ = false;
  }
  touch(i);
}

void Figure::touch(int i) {
  if (static_cast<size_t>(i) < touched_.size()) touched_[static_cast<size_t>(i)] = 1;
}

bool Figure::pass() {
  bool changed = false;
  for (int i = 0; i < size(); ++i) {
    const auto k = static_cast<size_t>(i);
    // Defined after everything it reads, so that what it reads is settled
    // for this pass already (what is not is read again each time).
    if (!allTouched_ && !touched_[k] && !late_[k]) continue;
    touched_[k] = 0;
    compute(i, next_);
    Value& slot = values_[k];
    if (!(next_ == slot)) {
      // A copy, not a move, keeps both vectors' storage for the next pass.
      slot = next_;
      changed = true;
      // Those that read it come later in this pass.
      for (int r = readersAt_[k]; r < readersAt_[k + 1]; ++r)
        touched_[static_cast<size_t>(readers_[static_cast<size_t>(r)])] = 1;
      if (!changedFlags_[k]) {
        changedFlags_[k] = 1;
        changes_.push_back(i);
      }
    }
  }
  allTouched_ = false;
  return changed;
}

void Figure::clearChanges() {
  for (int i : changes_) changedFlags_[static_cast<size_t>(i)] = 0;
  changes_.clear();
}

bool Figure::stick() {
  bool moved = false;
  for (const StickRule& r : sticks_) {
    const Value& t = value(r.target);
    if (!t.exists) continue;
    if (r.within) {
      // Only from nearer than the distance: the point snaps there, and
      // comes away once dragged further.
      const Value& at = value(r.point);
      const Quantity d = valueOf(*r.within);
      if (!at.exists || !d.exists || !(distance(at.p, t.p) < d.n)) continue;
    }
    const Node& p = node(r.point);
    if (p.op == Op::FreePoint && p.place == t.p) continue;
    const double before = p.param;
    const Vec2 placeBefore = p.place;
    movePoint(r.point, t.p);
    if (!(p.place == placeBefore) || p.param != before) moved = true;
  }
  return moved;
}

bool Figure::evaluate() {
  if (values_.size() != nodes_.size()) allTouched_ = true;
  if (!linked_ || readsAt_.size() != nodes_.size() + 1) linkInputs();
  values_.resize(nodes_.size());
  changedFlags_.resize(nodes_.size());
  touched_.resize(nodes_.size());
  changes_.reserve(nodes_.size());
  bool changed = pass();
  // A point stuck to a target that depends on it settles in a round or two;
  // the bound keeps a figure whose rules chase each other from looping.
  for (int round = 0; round < 4 && stick(); ++round) changed = pass() || changed;
  return changed;
}

bool Figure::evaluateAll() {
  allTouched_ = true;
  return evaluate();
}

long Figure::passCost() const {
  long cost = 0;
  for (const Node& n : nodes_) {
    cost += 1 + static_cast<long>(std::max<size_t>(n.args.size(), static_cast<size_t>(n.inputWidth)));
    for (const Expression& e : n.exprs) cost += e.terms();
  }
  for (const StickRule& r : sticks_)
    if (r.within) cost += r.within->terms();
  return cost;
}

long Figure::evaluationCost() const { return passCost() * (sticks_.empty() ? 1 : 5); }

bool Figure::movable(int i) const {
  const Op op = node(i).op;
  return op == Op::FreePoint || op == Op::PointOnSegment;
}

bool Figure::movePoint(int i, Vec2 to) {
  if (i < 0 || i >= size() || !finite(to) || std::fabs(to.x) > kMaxMagnitude || std::fabs(to.y) > kMaxMagnitude)
    return false;
  Node& nd = nodes_[static_cast<size_t>(i)];
  if (nd.op == Op::FreePoint) {
    nd.place = to;
    touch(i);
    return true;
  }
  if (nd.op == Op::PointOnSegment) {
    const Value &a = value(nd.args[0]), &b = value(nd.args[1]);
    if (!a.exists || !b.exists) return false;
    const Vec2 d = b.p - a.p;
    const double dd = dot(d, d);
    if (dd == 0) return false;
    nd.param = std::clamp(dot(to - a.p, d) / dd, 0.0, 1.0);
    touch(i);
    return true;
  }
  return false;
}

bool Figure::setParameter(int i, double v) {
  if (i < 0 || i >= size() || !std::isfinite(v)) return false;
  Node& nd = nodes_[static_cast<size_t>(i)];
  switch (nd.op) {
    case Op::FreeInteger:
      nd.param = std::clamp(std::round(v), nd.lo, nd.hi);
      break;
    case Op::FreeReal:
      nd.param = std::clamp(v, nd.lo, nd.hi);
      break;
    case Op::PointOnSegment:
      nd.param = std::clamp(v, 0.0, 1.0);
      break;
    default:
      return false;
  }
  touch(i);
  return true;
}

Quantity Figure::valueOf(const Expression& e) const {
  return e.evaluate([this](int j) { return quantity(j); }, unit_);
}

std::vector<int> Figure::commandsForKey(QChar key) const {
  std::vector<int> out;
  const QChar k = key.toUpper();
  for (int c = 0; c < static_cast<int>(commands_.size()); ++c)
    if (!commands_[static_cast<size_t>(c)].key.isNull() && commands_[static_cast<size_t>(c)].key.toUpper() == k)
      out.push_back(c);
  return out;
}

long long Figure::keyWork(QChar key) const {
  // Every run of an assignment or a putting back evaluates the whole figure
  // after it. A repetition started only notes which one is to run: its one
  // timer is made when the whole run is over (component/session.cpp), its
  // ticks each a call of their own.
  const long long evaluation = evaluationCost();
  long long once = 0;
  for (int c : commandsForKey(key)) {
    const Command& cmd = commands_[static_cast<size_t>(c)];
    once += 1;
    if (cmd.kind == Command::Kind::Assign) once += cmd.expr->terms() + evaluation;
    if (cmd.kind == Command::Kind::Reset) once += static_cast<long long>(cmd.objects.size()) + 2 * evaluation;
  }
  return once;
}

bool Figure::runCommand(int c) {
  if (c < 0 || c >= static_cast<int>(commands_.size())) return false;
  const Command& cmd = commands_[static_cast<size_t>(c)];
  switch (cmd.kind) {
    case Command::Kind::Assign: {
      const Quantity q = valueOf(*cmd.expr);
      if (!q.exists) return false;
      Node& t = nodes_[static_cast<size_t>(cmd.target)];
      if (t.op == Op::Expression) {
        // A number defined by an expression becomes that constant.
        auto e = Expression::parse(formatNumber(q.n), {});
        // A constant reads nothing: its old inputs may stay linked.
        if (e) t.exprs[0] = std::move(*e);
        touch(cmd.target);
      } else {
        setParameter(cmd.target, q.n);
      }
      return false;
    }
    case Command::Kind::Reset: {
      bool view = false;
      size_t k = 0;
      for (int o : cmd.objects) {
        Node& nd = nodes_[static_cast<size_t>(o)];
        switch (nd.op) {
          case Op::Frame:
            window_ = homeWindow_;
            view = true;
            k += 3;
            break;
          case Op::FreePoint:
            nd.place = {cmd.places[k], cmd.places[k + 1]};
            touch(o);
            k += 2;
            break;
          default:
            setParameter(o, cmd.places[k]);
            k += 1;
            break;
        }
      }
      return view;
    }
    case Command::Kind::Repeat:
      return false;
  }
  return false;
}

}  // namespace lv::geometry
