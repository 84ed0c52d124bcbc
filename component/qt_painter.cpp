#include "component/qt_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace lv::component {

using namespace geometry;

namespace {

QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

double drawingUnit(const QRectF& area) { return std::clamp(area.height() / 540.0, 0.6, 4.0); }

QtPainter::QtPainter(QPainter& qp, const View& view, double unit, Rgb background)
    : qp_(qp), view_(view), unit_(unit), background_(background) {
  dpr_ = qp.device() ? qp.device()->devicePixelRatioF() : 1.0;
  clip_ = view.area();
  font_ = qp.font();
  font_.setPixelSize(std::max(8, static_cast<int>(std::lround(13.0 * unit))));
  qp_.setRenderHint(QPainter::Antialiasing, true);
  qp_.setRenderHint(QPainter::TextAntialiasing, true);
}

// Outlines go edge by edge with square caps: Qt's raster engine strokes a
// whole wide polygon, or a round-capped line, through a path as large as the
// shape, some twenty times slower at the pen widths of a large screen.
bool QtPainter::spend(double& share, double cost) {
  if (cost > share) return false;
  share -= cost;
  return true;
}

bool QtPainter::edges(const QPolygonF& poly, Rgb colour, bool thick) {
  const qsizetype n = poly.size();
  if (n < 2) return false;
  const qsizetype count = n == 2 ? 1 : n;
  lines_.clear();
  // An edge costs about a microsecond and 25 nanoseconds a device pixel of
  // its length within the area and of the pen's width.
  const double diagonal = std::hypot(clip_.width(), clip_.height());
  const double width = std::max(1.0, (thick ? 2.0 : 1.0) * unit_ * dpr_);
  double cost = 0;
  for (qsizetype i = 0; i < count; ++i) {
    lines_.push_back(QLineF(poly[i], poly[(i + 1) % n]));
    cost += 1 + 0.025 * dpr_ * std::min(lines_.back().length(), diagonal) * width;
  }
  if (!spend(left_.shapes, cost)) return false;
  QPen pen(qcolor(colour), (thick ? 2.0 : 1.0) * unit_);
  pen.setCapStyle(Qt::SquareCap);
  qp_.setPen(pen);
  qp_.drawLines(lines_.data(), static_cast<int>(count));
  return true;
}

void QtPainter::polygon(std::span<const Vec2> corners, Rgb colour, bool filled, bool thick) {
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(corners.size()));
  for (Vec2 c : corners) poly << view_.toPixels(c);
  // A fill costs some twenty microseconds and a nanosecond or so a device
  // pixel of its bounds within the area.
  const QRectF bounds = poly.boundingRect().intersected(clip_);
  if (filled && spend(left_.shapes, 20 + 0.0012 * bounds.width() * bounds.height() * dpr_ * dpr_)) {
    qp_.setPen(Qt::NoPen);
    qp_.setBrush(qcolor(colour));
    qp_.drawPolygon(poly);
  }
  edges(poly, colour, thick);
}

void QtPainter::segment(Vec2 a, Vec2 b, Rgb colour, bool thick) {
  QPolygonF ends;
  ends << view_.toPixels(a) << view_.toPixels(b);
  edges(ends, colour, thick);
}

void QtPainter::line(Vec2 a, Vec2 b, Rgb colour, bool thick) {
  // Far enough both ways to leave the area, whatever its size.
  const WorldRect w = view_.visible();
  const double reach = 2 * ((w.xmax - w.xmin) + (w.ymax - w.ymin));
  const Vec2 d = b - a;
  const double len = norm(d);
  if (len == 0) return;
  const Vec2 mid = {(w.xmin + w.xmax) / 2, (w.ymin + w.ymax) / 2};
  const Vec2 u = d / len;
  const Vec2 foot = a + dot(mid - a, u) * u;
  segment(foot - reach * u, foot + reach * u, colour, thick);
}

void QtPainter::axes(Rgb colour) {
  const WorldRect w = view_.visible();
  segment({w.xmin, 0}, {w.xmax, 0}, colour, false);
  segment({0, w.ymin}, {0, w.ymax}, colour, false);
  QPen pen(qcolor(colour), unit_);
  qp_.setPen(pen);
  const double tick = 3 * unit_;
  for (double x = std::ceil(w.xmin); x <= w.xmax && x - w.xmin < 1e4 && spend(left_.shapes, 1); x += 1) {
    const QPointF p = view_.toPixels({x, 0});
    qp_.drawLine(p + QPointF(0, -tick), p + QPointF(0, tick));
  }
  for (double y = std::ceil(w.ymin); y <= w.ymax && y - w.ymin < 1e4 && spend(left_.shapes, 1); y += 1) {
    const QPointF p = view_.toPixels({0, y});
    qp_.drawLine(p + QPointF(-tick, 0), p + QPointF(tick, 0));
  }
}

void QtPainter::mark(Vec2 at, Rgb colour, Mark mark) {
  const QPointF p = view_.toPixels(at);
  if (mark == Mark::None || !clip_.adjusted(-20, -20, 20, 20).contains(p) || !spend(left_.points, 4)) return;
  switch (mark) {
    case Mark::None:
      return;
    case Mark::Thin: {
      const double r = 2.5 * unit_;
      QPen pen(qcolor(colour), unit_);
      qp_.setPen(pen);
      qp_.drawLine(p + QPointF(-r, -r), p + QPointF(r, r));
      qp_.drawLine(p + QPointF(-r, r), p + QPointF(r, -r));
      return;
    }
    case Mark::Thick: {
      const double r = 4.0 * unit_;
      qp_.setPen(QPen(qcolor(colour).darker(160), unit_));
      qp_.setBrush(qcolor(colour));
      qp_.drawEllipse(p, r, r);
      return;
    }
  }
}

QPointF QtPainter::textOrigin(Vec2 at, const QString& text, NamePlace place) const {
  const QFontMetricsF fm(font_);
  const QPointF p = view_.toPixels(at);
  const double w = fm.horizontalAdvance(text), gap = 4 * unit_;
  const double asc = fm.ascent(), desc = fm.descent();
  // x: where the text starts; y: its baseline.
  double x = p.x() + gap, y = p.y() - gap - desc;
  switch (place) {
    case NamePlace::TopRight:
    case NamePlace::None:
      break;
    case NamePlace::Top:
      x = p.x() - w / 2;
      break;
    case NamePlace::TopLeft:
      x = p.x() - gap - w;
      break;
    case NamePlace::Left:
      x = p.x() - gap - w;
      y = p.y() + (asc - desc) / 2;
      break;
    case NamePlace::Right:
      y = p.y() + (asc - desc) / 2;
      break;
    case NamePlace::BottomLeft:
      x = p.x() - gap - w;
      y = p.y() + gap + asc;
      break;
    case NamePlace::Bottom:
      x = p.x() - w / 2;
      y = p.y() + gap + asc;
      break;
    case NamePlace::BottomRight:
      y = p.y() + gap + asc;
      break;
  }
  return {x, y};
}

QRectF QtPainter::textBox(Vec2 at, const QString& text, NamePlace place) const {
  const QFontMetricsF fm(font_);
  const QPointF o = textOrigin(at, text, place);
  return {o.x(), o.y() - fm.ascent(), fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

QRectF QtPainter::messageBand(Vec2 at, const QString& text, NamePlace place) const {
  // A little larger than the text, so that a line ending near it stops short
  // of its letters too; on whole pixels, so that its edges blend with nothing.
  const double h = 3 * unit_, v = std::max(1.0, unit_);
  return QRectF(textBox(at, text, place).adjusted(-h, -v, h, v).toAlignedRect());
}

void QtPainter::reserve(Vec2 at, const QString& text, NamePlace place) {
  bands_.push_back(messageBand(at, text, place));
}

void QtPainter::label(Vec2 at, const QString& text, Rgb colour, NamePlace place) {
  // Some two microseconds, as much again a character, and the look for a
  // place clear of the messages.
  const double cost = 2 + 2 * static_cast<double>(text.size()) + 0.3 * static_cast<double>(bands_.size());
  if (place == NamePlace::None || !spend(left_.points, cost)) return;
  // A name that would run into a message goes to the nearest place around
  // its point that is clear of every message, or stays where it was asked
  // when none is (the message's band then covers it).
  const int asked = static_cast<int>(place);
  for (int step = 0; step < 8 && !bands_.empty(); ++step) {
    const int turn = (step + 1) / 2 * (step % 2 ? 1 : -1);
    const auto p = static_cast<NamePlace>((asked + turn + 8) % 8);
    const QRectF box = textBox(at, text, p);
    if (std::none_of(bands_.begin(), bands_.end(), [&](const QRectF& b) { return b.intersects(box); })) {
      place = p;
      break;
    }
  }
  qp_.setFont(font_);
  qp_.setPen(qcolor(colour));
  qp_.drawText(textOrigin(at, text, place), text);
}

void QtPainter::message(Vec2 at, const QString& text, Rgb colour, NamePlace place) {
  if (place == NamePlace::None || !spend(left_.points, 5 + 2 * static_cast<double>(text.size()))) return;
  qp_.fillRect(messageBand(at, text, place), qcolor(background_));
  qp_.setFont(font_);
  qp_.setPen(qcolor(colour));
  qp_.drawText(textOrigin(at, text, place), text);
}

void paintFigure(QPainter& qp, const QRectF& area, const Figure& figure, const WorldRect& world, Rgb background) {
  qp.save();
  qp.setClipRect(area);
  qp.fillRect(area, qcolor(background));
  const View view(world, area);
  QtPainter painter(qp, view, drawingUnit(area), background);
  drawFigure(figure, painter);
  qp.restore();
}

}  // namespace lv::component
