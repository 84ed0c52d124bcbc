#include "geometry/warnings.h"

#include <algorithm>

namespace lv::geometry {

namespace {

bool freePoint(const Node& n) { return n.op == Op::FreePoint || n.op == Op::PointOnSegment; }

// What reads each object: another object (a construction's inner ones
// too), a command, a rule, a message.
std::vector<char> usedObjects(const Figure& f) {
  std::vector<char> used(static_cast<size_t>(f.size()), 0);
  auto use = [&](int i) {
    if (i >= 0 && i < f.size()) used[static_cast<size_t>(i)] = 1;
  };
  auto useAll = [&](const Expression& e) {
    for (int r : e.references()) use(r);
  };
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    for (int a : n.args) use(a);
    for (const Expression& e : n.exprs) useAll(e);
  }
  for (const Command& c : f.commands()) {
    // A number a command sets is meant to be read, by the figure or by
    // whoever hosts it.
    use(c.target);
    if (c.expr) useAll(*c.expr);
    for (int o : c.objects) use(o);
  }
  for (const StickRule& r : f.stickRules()) {
    use(r.point);
    use(r.target);
    if (r.within) useAll(*r.within);
  }
  for (int m : f.messages()) use(m);
  return used;
}

// What each object is built from: its arguments and what its expressions
// read.
std::vector<std::vector<int>> inputsOf(const Figure& f) {
  std::vector<std::vector<int>> in(static_cast<size_t>(f.size()));
  for (int j = 0; j < f.size(); ++j) {
    const Node& n = f.node(j);
    in[static_cast<size_t>(j)] = n.args;
    for (const Expression& e : n.exprs)
      for (int r : e.references()) in[static_cast<size_t>(j)].push_back(r);
  }
  return in;
}

// Whether object i is built from object p.
bool dependsOn(const std::vector<std::vector<int>>& in, int i, int p) {
  if (i < p) return false;
  std::vector<char> from(static_cast<size_t>(i + 1), 0);
  from[static_cast<size_t>(p)] = 1;
  for (int j = p + 1; j <= i; ++j)
    from[static_cast<size_t>(j)] = std::any_of(in[static_cast<size_t>(j)].begin(), in[static_cast<size_t>(j)].end(),
                                               [&](int a) { return a >= 0 && a < j && from[static_cast<size_t>(a)]; });
  return from[static_cast<size_t>(i)];
}

// Whether a rule would move its point again, were the figure's rules run
// once more: the point is not where its target is, and could go there.
bool wouldMove(const Figure& f, const StickRule& r) {
  const Value& t = f.value(r.target);
  const Value& at = f.value(r.point);
  if (!t.exists || !at.exists) return false;
  if (r.within) {
    const Quantity d = f.valueOf(*r.within);
    if (!d.exists || !(distance(at.p, t.p) < d.n)) return false;
  }
  const Node& p = f.node(r.point);
  if (p.op == Op::FreePoint) return !(p.place == t.p);
  // A point on a segment goes to the target's projection, within the segment.
  const Value &a = f.value(p.args[0]), &b = f.value(p.args[1]);
  if (!a.exists || !b.exists) return false;
  const Vec2 d = b.p - a.p;
  const double dd = dot(d, d);
  return dd != 0 && std::clamp(dot(t.p - a.p, d) / dd, 0.0, 1.0) != p.param;
}

// Rules whose chase is tried, each on a copy of the figure: enough for any
// figure drawn by hand.
constexpr size_t kMostChasesTried = 20;

}  // namespace

std::vector<Warning> figureWarnings(const Figure& f, const WarningOptions& options) {
  std::vector<Warning> out;
  auto warn = [&](SourceAt at, const QString& why) { out.push_back({at.line, at.column, why}); };

  // Messages that never show, or do not fit the figure as it opens.
  const View view(fitWorld(f), options.area);
  for (size_t k = 0; k < f.messages().size(); ++k) {
    const int i = f.messages()[k];
    const Node& n = f.node(i);
    if (!n.style.drawn) {
      warn(f.messageAt(k),
           QStringLiteral("le message du point %1 ne s'affiche jamais: %1 n'est pas dessiné").arg(n.name));
      continue;
    }
    if (n.style.name == NamePlace::None) {
      warn(f.messageAt(k), QStringLiteral("le message du point %1 ne s'affiche jamais: %1 est sans nom, et un "
                                          "message s'écrit à la place du nom")
                               .arg(n.name));
      continue;
    }
    if (!options.messageLines) continue;
    // Beside its point, or, for a point that does not exist yet, in the
    // whole width of the figure.
    const bool exists = f.value(i).exists;
    const WorldRect seen = view.visible();
    const Vec2 at = exists ? f.value(i).p : Vec2{seen.xmin, (seen.ymin + seen.ymax) / 2};
    const qsizetype lines = options.messageLines(view, at, n.message, exists ? n.style.name : NamePlace::Right).size();
    if (lines > 1)
      warn(f.messageAt(k),
           QStringLiteral("le message est plus long que %1 quand la figure s'ouvre: il s'écrit sur %2 "
                          "lignes")
               .arg(exists ? QStringLiteral("la place à côté de son point") : QStringLiteral("la largeur de la figure"))
               .arg(lines));
  }

  // Rules that do nothing, or chase a target that flees.
  size_t tried = 0;
  std::vector<std::vector<int>> inputs;
  for (const StickRule& r : f.stickRules()) {
    const QString& p = f.node(r.point).name;
    if (r.target == r.point) {
      warn(r.at, QStringLiteral("le point %1 colle à lui-même: la règle ne fait rien").arg(p));
      continue;
    }
    if (inputs.empty()) inputs = inputsOf(f);
    if (!dependsOn(inputs, r.target, r.point) || tried++ >= kMostChasesTried) continue;
    // As the figure opens, and once the point is dropped on its target: the
    // rules' last round moves it still.
    bool chases = wouldMove(f, r);
    if (!chases && f.value(r.target).exists) {
      Figure trial = f;
      trial.movePoint(r.point, trial.value(r.target).p);
      trial.evaluate();
      chases = wouldMove(trial, r);
    }
    if (chases)
      warn(r.at, QStringLiteral("la cible %1 dépend du point %2 et s'éloigne quand il la rejoint: la règle ne le "
                                "pose pas")
                     .arg(f.node(r.target).name, p));
  }

  // Free points nobody sees and nothing moves; objects nothing reads.
  std::vector<char> moved(static_cast<size_t>(f.size()), 0);
  for (const Command& c : f.commands())
    for (int o : c.objects) moved[static_cast<size_t>(o)] = 1;
  for (const StickRule& r : f.stickRules()) moved[static_cast<size_t>(r.point)] = 1;
  const std::vector<char> used = usedObjects(f);
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    if (n.internal || n.kind == Kind::Frame) continue;
    if (freePoint(n) && !n.style.drawn && !moved[static_cast<size_t>(i)]) {
      warn(n.at, QStringLiteral("le point libre %1 n'est pas dessiné, et ni une commande ni une règle ne le déplace: "
                                "il ne bouge jamais")
                     .arg(n.name));
      continue;
    }
    const bool drawable = n.kind != Kind::Number && n.kind != Kind::Vector;
    if (!used[static_cast<size_t>(i)] && !(drawable && n.style.drawn))
      warn(n.at, QStringLiteral("%1 est défini mais ni utilisé ni dessiné").arg(n.name));
  }
  std::stable_sort(out.begin(), out.end(), [](const Warning& a, const Warning& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return out;
}

}  // namespace lv::geometry
