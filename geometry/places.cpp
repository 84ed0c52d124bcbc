#include "geometry/places.h"

#include <algorithm>
#include <cmath>

namespace lv::geometry {

std::vector<char> builtOn(const Figure& f, int i) {
  std::vector<char> on(static_cast<size_t>(f.size()), 0);
  if (i < 0 || i >= f.size()) return on;
  on[static_cast<size_t>(i)] = 1;
  auto reads = [&](int a) { return a >= 0 && a < f.size() && on[static_cast<size_t>(a)]; };
  // Objects only read objects defined before them: one pass in order.
  for (int j = i + 1; j < f.size(); ++j) {
    const Node& n = f.node(j);
    bool d = std::any_of(n.args.begin(), n.args.end(), reads);
    for (const Expression& e : n.exprs) {
      if (d) break;
      d = e.readsAny(reads);
    }
    on[static_cast<size_t>(j)] = d;
  }
  return on;
}

std::vector<Place> placesOf(const Figure& f, int point) {
  std::vector<Place> out;
  if (point < 0 || point >= f.size() || f.node(point).kind != Kind::Point) return out;
  const std::vector<char> moved = builtOn(f, point);
  auto isMoved = [&](int j) { return j >= 0 && j < f.size() && moved[static_cast<size_t>(j)]; };
  auto add = [&](int target, const Expression& within) {
    if (target < 0 || target >= f.size() || isMoved(target) || f.node(target).kind != Kind::Point ||
        !f.value(target).exists || within.readsAny(isMoved))
      return;
    const Quantity limit = f.valueOf(within);
    if (!limit.exists || !std::isfinite(limit.n) || !(limit.n > 0)) return;
    for (Place& p : out)
      if (p.target == target) {
        p.within = std::max(p.within, limit.n);
        return;
      }
    out.push_back({target, f.value(target).p, limit.n});
  };
  for (int j = 0; j < f.size(); ++j)
    for (const Expression& e : f.node(j).exprs)
      for (const LengthBound& b : e.lengthBounds()) {
        int first = b.first, second = b.second;
        // A length held by a number: follow it (through plain copies) to the
        // distance that defines it.
        for (int held = b.length; held >= 0 && held < f.size();) {
          const Node& n = f.node(held);
          if (n.op != Op::Expression || n.kind != Kind::Number || n.exprs.size() != 1) break;
          if (const auto d = n.exprs.front().wholeDistance()) {
            first = d->first;
            second = d->second;
            break;
          }
          const int next = n.exprs.front().wholeReference();
          if (next >= held) break;  // a reference only ever reads backwards
          held = next;
        }
        add(first == point ? second : second == point ? first : -1, b.limit);
      }
  for (const StickRule& r : f.stickRules()) {
    // A rule with no distance holds the point on its target for good: there
    // is nothing to find.
    if (r.point != point || !r.within) continue;
    add(r.target, *r.within);
  }
  return out;
}

}  // namespace lv::geometry
