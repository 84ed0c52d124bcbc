// The one place where the frame's coordinates meet pixels: a world rectangle
// shown whole and centred in a drawing area, the same scale on both axes.
#pragma once

#include <QPointF>
#include <QRectF>

#include "geometry/figure.h"

namespace lv::geometry {

struct WorldRect {
  double xmin = -1, xmax = 1, ymin = -1, ymax = 1;
  friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

class View {
 public:
  View(const WorldRect& world, const QRectF& area);
  QPointF toPixels(Vec2 p) const;
  Vec2 toWorld(QPointF p) const;
  // Pixels per unit of the frame.
  double scale() const { return scale_; }
  // The part of the plane the area shows (wider than the world rectangle
  // along one axis when their shapes differ).
  WorldRect visible() const;
  const QRectF& area() const { return area_; }

 private:
  QRectF area_;
  double scale_ = 1;
  Vec2 centre_;
};

// What a figure's view shows: the frame's stored window and everything drawn,
// with a margin. The component fits it when a figure is read, never while
// points move, so nothing jumps; putting the view back returns to that fit.
WorldRect fitWorld(const Figure& figure);

}  // namespace lv::geometry
