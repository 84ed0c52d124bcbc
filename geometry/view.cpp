/*
 * Converts between the frame's coordinates and pixels, and works out which rectangle of the plane
 * to show. fitWorld gathers a figure's extent into a WorldRect; a View built from it derives one
 * scale and centre, which toPixels, toWorld and visible then share. toWorld undoes toPixels, so
 * the two must change together.
 */
#include "geometry/view.h"

#include <algorithm>
#include <cmath>

namespace lv::geometry {

View::View(const WorldRect& w, const QRectF& area) : area_(area) {
  const double dx = std::max(w.xmax - w.xmin, 1e-9), dy = std::max(w.ymax - w.ymin, 1e-9);
  // The smaller ratio keeps the whole rectangle in view: 20 by 20 units in 810 by 540 pixels gives
  // min(40.5, 27) = 27.
  scale_ = std::max(1e-9, std::min(area.width() / dx, area.height() / dy));
  centre_ = {(w.xmin + w.xmax) / 2, (w.ymin + w.ymax) / 2};
}

QPointF View::toPixels(Vec2 p) const {
  // Pixel y grows downwards, hence the minus sign.
  return {area_.center().x() + (p.x - centre_.x) * scale_, area_.center().y() - (p.y - centre_.y) * scale_};
}

Vec2 View::toWorld(QPointF p) const {
  return {centre_.x + (p.x() - area_.center().x()) / scale_, centre_.y - (p.y() - area_.center().y()) / scale_};
}

WorldRect View::visible() const {
  const Vec2 a = toWorld(area_.bottomLeft()), b = toWorld(area_.topRight());
  return {a.x, b.x, a.y, b.y};
}

WorldRect fitWorld(const Figure& f) {
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
  // Far-away points must not shrink the figure to nothing.
  const double limit = 1e6;
  auto take = [&](Vec2 p) {
    if (!finite(p)) return;
    p = {std::clamp(p.x, -limit, limit), std::clamp(p.y, -limit, limit)};
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  };
  if (f.frame() >= 0) {
    // The stored window: its width, its top, and the height of a 3 by 2 area.
    const FrameWindow& w = f.window();
    take({w.xmin, w.ymax});
    // For x from -6 to 6 and a top of 4, the bottom is 4 - 12 * 2 / 3 = -4.
    take({w.xmax, w.ymax - (w.xmax - w.xmin) * 2.0 / 3.0});
  }
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    const Value& v = f.value(i);
    if (!v.exists || !n.style.drawn) continue;
    switch (n.kind) {
      case Kind::Point:
        take(v.p);
        break;
      case Kind::Segment:
        take(v.p);
        take(v.q);
        break;
      case Kind::Polygon:
        for (Vec2 p : v.pts) take(p);
        break;
      default:
        break;
    }
  }
  // Still inverted infinities when no point was taken.
  if (!(xmin <= xmax) || !(ymin <= ymax)) return {-10, 10, -10, 10};
  // The floor of 1 gives a lone point a margin of 0.06, not an empty rectangle.
  const double size = std::max({xmax - xmin, ymax - ymin, 1.0});
  const double margin = 0.06 * size;
  return {xmin - margin, xmax + margin, ymin - margin, ymax + margin};
}

}  // namespace lv::geometry
