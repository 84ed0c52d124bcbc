// The QPainter backend of the figure's painter: the only file that draws
// with Qt. Anti-aliased, with sizes in device-independent pixels, so that a
// high-density screen gets the same figure, only sharper.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <vector>

#include "geometry/painter.h"
#include "geometry/view.h"

class QPainter;

namespace lv::component {

using geometry::Figure;
using geometry::Mark;
using geometry::NamePlace;
using geometry::Painter;
using geometry::Rgb;
using geometry::Vec2;
using geometry::View;
using geometry::WorldRect;

// What one paint may spend, as estimated microseconds of this machine's
// raster engine (bench/bench_limits.cpp): shapes and points each have their
// own share, so that points stay when shapes are many. Past its share a fill
// is drawn as its outline, and what does not fit is left out: a figure far
// heavier than any drawn by hand still paints in a few tens of milliseconds.
struct PaintBudget {
  double shapes = 40000;
  double points = 30000;
};

class QtPainter final : public Painter {
 public:
  // `unit` scales pens, marks and text with the size of the drawing area;
  // `background` is the figure's, which a message's band takes.
  QtPainter(QPainter& qp, const View& view, double unit, Rgb background);

  void polygon(std::span<const Vec2> corners, Rgb colour, bool filled, bool thick) override;
  void segment(Vec2 a, Vec2 b, Rgb colour, bool thick) override;
  void line(Vec2 a, Vec2 b, Rgb colour, bool thick) override;
  void axes(Rgb colour) override;
  void mark(Vec2 at, Rgb colour, Mark mark) override;
  void label(Vec2 at, const QString& text, Rgb colour, NamePlace place) override;
  void message(Vec2 at, const QString& text, Rgb colour, NamePlace place) override;
  void reserve(Vec2 at, const QString& text, NamePlace place) override;

  // Where a name or a message stands, in pixels: the box of its text (its
  // advance by the font's ascent and descent), and the band a message is
  // written on, which a repaint of it must cover.
  QRectF textBox(Vec2 at, const QString& text, NamePlace place) const;
  QRectF messageBand(Vec2 at, const QString& text, NamePlace place) const;

 private:
  // Strokes a closed outline (an open one of two points) if the shapes'
  // share allows it; returns whether it did.
  bool edges(const QPolygonF& poly, Rgb colour, bool thick);
  // Takes `cost` from a share when what is left covers it.
  static bool spend(double& share, double cost);
  // The baseline's start of a text placed beside a point.
  QPointF textOrigin(Vec2 at, const QString& text, NamePlace place) const;

  QPainter& qp_;
  PaintBudget left_;
  double dpr_ = 1;
  QRectF clip_;  // the area drawn into, in pixels
  std::vector<QLineF> lines_;
  std::vector<QRectF> bands_;  // of the messages to come
  const View& view_;
  double unit_;
  Rgb background_;
  QFont font_;
};

// The size factor of a drawing area: 1 for an area 540 pixels high.
double drawingUnit(const QRectF& area);

// Paints a figure into `area` of a painter: background, then the figure.
void paintFigure(QPainter& qp, const QRectF& area, const Figure& figure, const WorldRect& world, Rgb background);

}  // namespace lv::component
