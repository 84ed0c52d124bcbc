#include "component/qt_painter.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/message_layout.h"
#include "platform/font.h"
#include "platform/glyph_runs.h"

namespace lv::component {

using namespace geometry;

namespace {

QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }
std::uint32_t argb(Rgb c) { return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

// Wider than any pen's reach past a corner with a square cap, and than the
// anti-aliased fringe: what an extent adds around the geometry it covers.
double reach(double penWidth) { return penWidth + 2; }

// A region is painted a pixel beyond its edges: at a fractional ratio the
// device pixels Qt copies for it reach past its rectangles in logical ones.
// (What is painted outside the region is never shown: every copy of the
// image is of a region painted just before.)
constexpr int kRim = 1;

// The part of the segment from a to b inside r, as the range [t0, t1] of
// its parameter (Liang and Barsky); false when none of it is.
bool insideRange(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Whether the segment from a to b passes through r.
bool crosses(QPointF a, QPointF b, const QRectF& r) {
  double t0, t1;
  return insideRange(a, b, r, t0, t1);
}

// Whether a segment drawn with a pen reaching `m` past it, or a polygon
// filled with a fringe of `m`, puts any pixel in the region.
bool meets(QPointF a, QPointF b, double m, const QRegion& region) {
  const QRectF box = QRectF(a, b).normalized().adjusted(-m, -m, m, m);
  for (const QRect& r : region) {
    const QRectF near = QRectF(r).adjusted(-m, -m, m, m);
    if (near.intersects(box) && crosses(a, b, near)) return true;
  }
  return false;
}

// Cuts a line to a rectangle; false when none of it is inside.
bool cutTo(QLineF& l, const QRectF& r) {
  double t0, t1;
  if (!insideRange(l.p1(), l.p2(), r, t0, t1)) return false;
  const QPointF a = l.p1(), d(l.dx(), l.dy());
  l = QLineF(a + t0 * d, a + t1 * d);
  return true;
}

// A polygon cut to a rectangle, side by side (Sutherland and Hodgman): it
// fills the rectangle as the whole did.
void cutPolygon(const QPolygonF& in, const QRectF& r, QPolygonF& out) {
  if (r.contains(in.boundingRect())) {
    out = in;
    return;
  }
  QPolygonF a = in, b;
  auto side = [&](auto inside, auto cross) {
    b.clear();
    const qsizetype n = a.size();
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF& p = a[i];
      const QPointF& q = a[(i + 1) % n];
      if (inside(p)) b << p;
      if (inside(p) != inside(q)) b << cross(p, q);
    }
    std::swap(a, b);
  };
  auto atX = [](QPointF p, QPointF q, double x) {
    return QPointF(x, p.y() + (q.y() - p.y()) * (x - p.x()) / (q.x() - p.x()));
  };
  auto atY = [](QPointF p, QPointF q, double y) {
    return QPointF(p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y()), y);
  };
  side([&](QPointF p) { return p.x() >= r.left(); }, [&](QPointF p, QPointF q) { return atX(p, q, r.left()); });
  side([&](QPointF p) { return p.x() <= r.right(); }, [&](QPointF p, QPointF q) { return atX(p, q, r.right()); });
  side([&](QPointF p) { return p.y() >= r.top(); }, [&](QPointF p, QPointF q) { return atY(p, q, r.top()); });
  side([&](QPointF p) { return p.y() <= r.bottom(); }, [&](QPointF p, QPointF q) { return atY(p, q, r.bottom()); });
  out = a;
}

bool meets(const QPolygonF& poly, double m, const QRegion& region) {
  const QRectF box = poly.boundingRect().adjusted(-m, -m, m, m);
  const qsizetype n = poly.size();
  for (const QRect& r : region) {
    const QRectF near = QRectF(r).adjusted(-m, -m, m, m);
    if (!near.intersects(box)) continue;
    if (poly.containsPoint(near.center(), Qt::OddEvenFill)) return true;
    for (qsizetype i = 0; i < n; ++i)
      if (crosses(poly[i], poly[(i + 1) % n], near)) return true;
  }
  return false;
}

}  // namespace

void LabelCache::setFont(const QFont& font) {
  if (set_ && font == font_) return;
  set_ = true;
  font_ = font;
  const QFontMetricsF fm(font_);
  ascent_ = fm.ascent();
  descent_ = fm.descent();
  shaped_.clear();
  sprites_.clear();
  spriteBytes_ = 0;
}

const LabelCache::Shaped& LabelCache::shaped(const QString& text) {
  if (auto it = shaped_.constFind(text); it != shaped_.constEnd()) return *it;
  Shaped s;
  const QFontMetricsF fm(font_);
  s.advance = fm.horizontalAdvance(text);
  s.ink = fm.boundingRect(text) | fm.tightBoundingRect(text);
  // The glyphs that drawText would draw, laid out once; a text that is not
  // plain is drawn by drawText each time.
  if (!text.isEmpty())
    if (auto runs = plainGlyphRuns(text, font_)) s.runs = std::move(*runs);
  // As many as the view's figure may show; texts sent again and again past
  // that stay bounded.
  if (shaped_.size() >= capacity_) shaped_.clear();
  return *shaped_.insert(text, std::move(s));
}

QStringList LabelCache::wrapped(const QString& text, double room) {
  if (const Shaped& s = shaped(text); s.wrapRoom == room) return s.lines;
  // Each word measured once, and kept by none: a message's words are not
  // names to draw.
  const QFontMetricsF fm(font_);
  QStringList lines = geometry::wrapWords(text, room, [&fm](const QString& t) { return fm.horizontalAdvance(t); });
  auto& s = const_cast<Shaped&>(shaped(text));
  s.lines = lines;
  s.wrapRoom = room;
  return lines;
}

const QPainterPath& LabelCache::halo(const QString& text, double width) {
  // The one entry of this text, which shaped() has just made if need be.
  auto& s = const_cast<Shaped&>(shaped(text));
  if (s.haloWidth != width) {
    QPainterPath letters;
    letters.addText(QPointF(0, 0), font_, text);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    s.halo = stroker.createStroke(letters);
    s.haloWidth = width;
  }
  return s.halo;
}

const LabelCache::Sprite& LabelCache::haloSprite(const QString& text, double width, double scale, QPointF fraction,
                                                 Rgb colour, Rgb textColour) {
  SpriteKey key{text, width, scale, fraction.x(), fraction.y(), colour, textColour};
  if (auto it = sprites_.constFind(key); it != sprites_.constEnd()) return *it;
  const Shaped& s = shaped(text);
  // The letters as they are drawn, then every pixel within the halo's
  // reach of one they ink: the halo follows the very pixels of the text
  // (outlines taken from the font would be hinted or not depending on what
  // was drawn before).
  const double reach = width * scale;
  const int margin = static_cast<int>(std::ceil(reach)) + 2;
  const QTransform place = QTransform::fromTranslate(fraction.x(), fraction.y()).scale(scale, scale);
  const QRectF box = QRectF(0, -ascent_, s.advance, ascent_ + descent_) | s.ink;
  const QRect bounds = place.mapRect(box).toAlignedRect().adjusted(-margin, -margin, margin, margin);
  // On the halo's colour in the text's, as on the figure: Qt blends a
  // letter's faintest pixels according to both.
  const QColor c = qcolor(colour);
  QImage letters(bounds.size(), QImage::Format_RGB32);
  letters.fill(c);
  {
    QPainter p(&letters);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(place * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    p.setFont(font_);
    p.setPen(qcolor(textColour));
    if (scale == 1 && !s.runs.isEmpty())
      for (const QGlyphRun& run : s.runs) p.drawGlyphRun(QPointF(0, 0), run);
    else
      p.drawText(QPointF(0, 0), text);
  }
  const int w = bounds.width(), h = bounds.height();
  std::vector<std::uint8_t> ink(static_cast<size_t>(w) * h), share(ink.size());
  const QRgb ground = letters.pixel(0, 0);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
    std::uint8_t* to = ink.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) to[x] = row[x] != ground;
  }
  haloShares(ink.data(), w, h, reach, share.data());
  // The halo's colour, premultiplied, at each share.
  QRgb premultiplied[256];
  for (int alpha = 0; alpha < 256; ++alpha)
    premultiplied[alpha] = qRgba(c.red() * alpha / 255, c.green() * alpha / 255, c.blue() * alpha / 255, alpha);
  Sprite made{QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied), bounds.topLeft()};
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* from = share.data() + static_cast<size_t>(y) * w;
    auto* to = reinterpret_cast<QRgb*>(made.image.scanLine(y));
    for (int x = 0; x < w; ++x) to[x] = premultiplied[from[x]];
  }
  // Within a bound: past it every picture is dropped, and made again as it
  // is drawn.
  constexpr std::size_t kSpriteBytes = std::size_t(64) << 20;
  const auto bytes = static_cast<std::size_t>(made.image.sizeInBytes());
  if (spriteBytes_ + bytes > kSpriteBytes) {
    sprites_.clear();
    spriteBytes_ = 0;
  }
  spriteBytes_ += bytes;
  return *sprites_.insert(std::move(key), std::move(made));
}

const QPen& PaintScratch::pen(Rgb colour, double width) {
  for (const PenEntry& e : pens_)
    if (e.colour == colour && e.width == width) return e.pen;
  if (pens_.size() > 64) pens_.clear();
  QPen p(qcolor(colour), width);
  p.setCapStyle(Qt::SquareCap);
  pens_.push_back({colour, width, p});
  return pens_.back().pen;
}

const QBrush& PaintScratch::brush(Rgb colour) {
  for (const BrushEntry& e : brushes_)
    if (e.colour == colour) return e.brush;
  if (brushes_.size() > 64) brushes_.clear();
  brushes_.push_back({colour, QBrush(qcolor(colour))});
  return brushes_.back().brush;
}

Rgb PaintScratch::rim(Rgb colour) {
  for (const std::pair<Rgb, Rgb>& e : rims_)
    if (e.first == colour) return e.second;
  const QColor dark = qcolor(colour).darker(160);
  if (rims_.size() > 64) rims_.clear();
  rims_.emplace_back(colour, Rgb{static_cast<std::uint8_t>(dark.red()), static_cast<std::uint8_t>(dark.green()),
                                 static_cast<std::uint8_t>(dark.blue())});
  return rims_.back().second;
}

void PaintPlan::reset(std::size_t objects) {
  parts.assign(objects, 0);
  spent.assign(objects, PaintBudget{0, 0, 0});
  left = PaintBudget{};
}

void PaintPlan::release(std::size_t i) {
  if (i >= parts.size()) return;
  left.shapes += spent[i].shapes;
  left.points += spent[i].points;
  left.messages += spent[i].messages;
  parts[i] = 0;
  spent[i] = PaintBudget{0, 0, 0};
}

double drawingUnit(const QRectF& area) { return std::clamp(area.height() / 540.0, 0.6, 4.0); }

namespace {
// Wide enough to part a letter from a line of any colour beside it, narrow
// enough to leave most of what lies between the letters in sight.
double haloWidth(double unit) { return std::max(1.5, 2.0 * unit); }
}  // namespace

double messageHaloWidth(const QRectF& area) { return haloWidth(drawingUnit(area)); }

QFont labelFont(const QRectF& area) {
  Font face;
  face.name = QStringLiteral("Arial");
  QFont f = face.qfont();
  f.setPixelSize(std::max(8, static_cast<int>(std::lround(13.0 * drawingUnit(area)))));
  return f;
}

QtPainter::QtPainter(QPainter* qp, const View& view, double unit, Rgb background, LabelCache& labels,
                     PaintScratch& scratch, bool hasFont)
    : qp_(qp), view_(view), unit_(unit), background_(background), labels_(labels), scratch_(scratch) {
  scratch_.bands.clear();
  clip_ = view.area();
  if (!qp_) return;
  // A painter that draws alone decides for its one paint.
  plan_ = &ownPlan_;
  deciding_ = true;
  dpr_ = qp_->device() ? qp_->device()->devicePixelRatioF() : 1.0;
  // Drawn from their glyphs only where that gives drawText's pixels: text
  // painted at another scale is laid out again at the device's size. A
  // drawing (SVG, a printed page) keeps names as text, not as outlines.
  glyphs_ = qp_->deviceTransform().type() <= QTransform::TxTranslate && qp_->paintEngine() &&
            qp_->paintEngine()->type() == QPaintEngine::Raster;
  // The names' font is given the painter when a first text is written.
  fontSet_ = hasFont;
  qp_->setRenderHint(QPainter::Antialiasing, true);
  qp_->setRenderHint(QPainter::TextAntialiasing, true);
}

bool QtPainter::object(int index) {
  current_ = index;
  const auto i = static_cast<size_t>(index);
  if (only_ && (i >= only_->size() || !(*only_)[i])) return false;
  if (region_ && extents_) {
    if (i >= extents_->size()) return true;
    const QRectF& e = (*extents_)[i];
    if (e.isNull() || !region_->intersects(e.adjusted(-kRim, -kRim, kRim, kRim).toAlignedRect())) return false;
  }
  return true;
}

void QtPainter::cover(const QRectF& r) {
  if (!measures_ || current_ < 0 || static_cast<size_t>(current_) >= measures_->size()) return;
  QRectF& e = (*measures_)[static_cast<size_t>(current_)];
  e = e.isNull() ? r : e.united(r);
}

bool QtPainter::deciding() const {
  const auto i = static_cast<std::size_t>(std::max(current_, 0));
  return plan_ && deciding_ && (!only_ || (i < only_->size() && (*only_)[i]));
}

bool QtPainter::takes(std::uint8_t part, double PaintBudget::*share, double cost) {
  if (!plan_) return true;
  const auto i = static_cast<std::size_t>(std::max(current_, 0));
  if (!deciding()) return plan_->has(current_, part);
  if (!(cost <= plan_->left.*share)) return false;
  plan_->left.*share -= cost;
  if (plan_->parts.size() <= i) {
    plan_->parts.resize(i + 1, 0);
    plan_->spent.resize(i + 1, PaintBudget{0, 0, 0});
  }
  plan_->parts[i] |= part;
  plan_->spent[i].*share += cost;
  return true;
}

double QtPainter::fillCost(const QPolygonF& poly, const QRectF& bounds) const {
  // Some twenty microseconds; for each edge, a hundredth of one for each
  // row of device pixels it crosses within the area (the rasterizer walks
  // them all, and cuts the rest off); two hundredths a corner; a nanosecond
  // or so a device pixel of the bounds within the area.
  const double top = clip_.top() - 64, bottom = clip_.bottom() + 64;
  double rows = 0;
  const qsizetype n = poly.size();
  for (qsizetype k = 0; k < n; ++k) {
    const double a = poly[k].y(), b = poly[(k + 1) % n].y();
    const double from = std::max(std::min(a, b), top), to = std::min(std::max(a, b), bottom);
    rows += 1 + (to > from ? to - from : 0);
  }
  return 20 + 0.02 * static_cast<double>(n) + 0.012 * rows * dpr_ +
         0.0012 * bounds.width() * bounds.height() * dpr_ * dpr_;
}

// A shape the rasterizer fills, described by scratch_.shapeKey: from its
// runs when it is kept (`whole` gives it all), else as `part` gives it, the
// part that reaches the region, which has there the same pixels.
template <typename Whole, typename Part>
void QtPainter::rasterShape(Rgb colour, Rasterizer::Rule rule, Whole whole, Part part) {
  Rasterizer& r = *raster_->rasterizer;
  if (raster_->shapes) {
    std::vector<double>& key = scratch_.shapeKey;
    // Where the shape lies, asked only of a shape not kept: the key's
    // points after its kind (and a pen's half width, but for a fill), in
    // device pixels.
    const std::size_t points = key.size();
    const auto bounds = [&key, points] {
      const bool fill = key.front() == 1;
      const double pen = fill ? 1 : key[1] + 1;
      double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
      for (std::size_t i = fill ? 1 : 2; i + 1 < points; i += 2) {
        left = std::min(left, key[i]);
        right = std::max(right, key[i]);
        top = std::min(top, key[i + 1]);
        bottom = std::max(bottom, key[i + 1]);
      }
      return left <= right ? QRectF(QPointF(left - pen, top - pen), QPointF(right + pen, bottom + pen)) : QRectF();
    };
    const QRectF& g = r.guard();
    key.insert(key.end(), {static_cast<double>(rule), g.x(), g.y(), g.width(), g.height()});
    // An object draws up to three kinds of shape (an outline, a fill,
    // lines), each told apart by the key's first number.
    const int asker = current_ < 0 ? -1 : current_ * 4 + static_cast<int>(key.front());
    const RunsView* runs = raster_->shapes->get(key, asker, bounds, g, [&](CoverageRuns& out) {
      r.begin();
      whole(r);
      r.runs(out, rule);
    });
    if (runs) {
      Rasterizer::blend(raster_->target, raster_->rects, *runs, argb(colour));
      if (raster_->shapes->foundLast())
        keptLast_ = *runs;
      else
        keptLast_.reset();
      return;
    }
  }
  keptLast_.reset();
  r.begin();
  part(r);
  r.fill(raster_->target, raster_->rects, argb(colour), rule);
}

// Outlines go edge by edge with square caps: Qt's raster engine strokes a
// whole wide polygon, or a round-capped line, through a path as large as the
// shape, some twenty times slower at the pen widths of a large screen.
double QtPainter::outlineCost(const QPolygonF& poly, double width) const {
  // An edge costs about a microsecond and 25 nanoseconds a device pixel of
  // its length within the area and of the pen's width.
  const qsizetype n = poly.size(), count = n == 2 ? 1 : n;
  const double diagonal = std::hypot(clip_.width(), clip_.height());
  const double devicePen = std::max(1.0, width * dpr_);
  double cost = 0;
  for (qsizetype i = 0; i < count; ++i)
    cost += 1 + 0.025 * dpr_ * std::min(QLineF(poly[i], poly[(i + 1) % n]).length(), diagonal) * devicePen;
  return cost;
}

void QtPainter::edges(const QPolygonF& poly, Rgb colour, bool thick, bool decided) {
  const double width = (thick ? 2.0 : 1.0) * unit_;
  const qsizetype n = poly.size();
  if (n < 2) return;
  if (!decided && !takes(PaintPlan::Outline, &PaintBudget::shapes, deciding() ? outlineCost(poly, width) : 0)) return;
  if (measures_) {
    const double m = reach(width);
    cover(poly.boundingRect().adjusted(-m, -m, m, m));
  }
  if (!qp_) return;
  const qsizetype count = n == 2 ? 1 : n;
  const double m = reach(width);
  // Each edge is shaded by itself: those that miss the region being
  // painted leave its pixels as they are.
  const auto meetsRegion = [&](qsizetype i) {
    return !region_ || meets(poly[i], poly[(i + 1) % n], m + kRim, *region_);
  };
  if (raster_) {
    qsizetype first = 0;
    while (first < count && !meetsRegion(first)) ++first;
    if (first == count) return;
    // Kept whole, from one paint to the next: the edges that miss the
    // region leave its pixels as they are, so the whole outline gives
    // there what those that meet it give.
    const double half = width * raster_->scale / 2;
    std::vector<double>& key = scratch_.shapeKey;
    key.assign({0, half});
    for (qsizetype k = 0; k < n; ++k) {
      const QPointF p = device(poly[k]);
      key.push_back(p.x());
      key.push_back(p.y());
    }
    rasterShape(
        colour, Rasterizer::Rule::NonZero,
        [&](Rasterizer& r) {
          for (qsizetype k = 0; k < count; ++k) r.addLine(device(poly[k]), device(poly[(k + 1) % n]), half);
        },
        [&](Rasterizer& r) {
          for (qsizetype k = first; k < count; ++k)
            if (k == first || meetsRegion(k)) r.addLine(device(poly[k]), device(poly[(k + 1) % n]), half);
        });
    return;
  }
  std::vector<QLineF>& lines = scratch_.lines;
  lines.clear();
  for (qsizetype i = 0; i < count; ++i)
    if (meetsRegion(i)) lines.push_back(QLineF(poly[i], poly[(i + 1) % n]));
  if (lines.empty()) return;
  // Qt's own strokes (a drawing, a printed page) get lines cut to the area
  // and a little beyond: far ends would make its engine walk them whole.
  const QRectF keep = clip_.adjusted(-m - 64, -m - 64, m + 64, m + 64);
  std::erase_if(lines, [&](QLineF& l) { return !cutTo(l, keep); });
  qp_->setPen(scratch_.pen(colour, width));
  qp_->drawLines(lines.data(), static_cast<int>(lines.size()));
}

// An edge is the rectangle its pen covers, its caps square; the edges of
// one outline are filled as one shape, so that their corners are not
// covered twice.
void QtPainter::rasterLines(std::span<const QLineF> lines, double width, Rgb colour) {
  const double half = width * raster_->scale / 2;
  std::vector<double>& key = scratch_.shapeKey;
  key.assign({2, half});
  for (const QLineF& l : lines) {
    const QPointF a = device(l.p1()), b = device(l.p2());
    key.insert(key.end(), {a.x(), a.y(), b.x(), b.y()});
  }
  const auto add = [&](Rasterizer& r) {
    for (const QLineF& l : lines) r.addLine(device(l.p1()), device(l.p2()), half);
  };
  rasterShape(colour, Rasterizer::Rule::NonZero, add, add);
}

// --- shapes that stay --------------------------------------------------------

std::uint64_t ShapeCache::hashOf(std::span<const double> key) {
  std::uint64_t h = 1469598103934665603ull;
  for (double v : key) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
    h ^= h >> 29;
  }
  return h;
}

RunsView* ShapeCache::find(std::uint64_t hash, std::span<const double> key, int asker) {
  const auto at = index_.constFind(hash);
  if (at == index_.constEnd()) return nullptr;
  Entry& e = entries_[static_cast<std::size_t>(*at)];
  if (!std::equal(e.key.begin(), e.key.end(), key.begin(), key.end())) return nullptr;
  if (e.used != paint_)
    e.asker = asker;
  else if (e.asker != asker)
    sharedBy(e.asker);
  e.used = paint_;
  return &e.runs;
}

bool ShapeCache::seen(std::uint64_t hash, int asker) {
  if (const auto at = seen_.find(hash); at != seen_.end()) {
    // In the last paint, or already in this one: a piece that moves is
    // filled and outlined along the same edges.
    Seen& s = *at;
    const bool recent = s.paint + 1 >= paint_;
    if (s.paint == paint_ && s.asker != asker) sharedBy(s.asker);
    if (s.paint != paint_) s.asker = asker;
    s.paint = paint_;
    return recent;
  }
  // The shapes asked for lately: the older ones go when there are many.
  constexpr qsizetype kSeen = 4096;
  if (seen_.size() >= kSeen) {
    seen_.removeIf([this](const auto& s) { return s.value().paint + 1 < paint_; });
    if (seen_.size() >= kSeen) seen_.clear();
  }
  seen_.insert(hash, Seen{paint_, asker});
  return false;
}

bool ShapeCache::moves(const QRectF& bounds, const QRectF& guard) {
  // A few a paint, each within a sixteenth of the view.
  constexpr int kMoving = 8;
  if (!step_ || movedNow_ >= kMoving) return false;
  const QRectF in = bounds & guard;
  if (in.width() * in.height() * 16 > guard.width() * guard.height()) return false;
  ++movedNow_;
  return true;
}

void ShapeCache::sharedBy(int asker) {
  // A few a paint: the pieces that move.
  constexpr std::size_t kShared = 64;
  if (asker >= 0 && shared_.size() < kShared && std::find(shared_.begin(), shared_.end(), asker) == shared_.end())
    shared_.push_back(asker);
}

bool ShapeCache::sharedLast(int asker) const {
  return asker >= 0 && std::find(sharedLast_.begin(), sharedLast_.end(), asker) != sharedLast_.end();
}

void ShapeCache::nextPaint(bool step) {
  ++paint_;
  step_ = step;
  movedNow_ = 0;
  sharedLast_.swap(shared_);
  shared_.clear();
}

ShapeCache::Entry& ShapeCache::add(std::uint64_t hash, std::span<const double> key, int asker, Pool pool) {
  // The shapes that stay within a few megabytes; those of a travel within
  // some more, enough for the places of the pieces all along their ways on
  // a large screen. In each, the shape used longest ago makes room.
  constexpr std::size_t kEntries[2] = {64, 2048};
  constexpr std::size_t kBytes[2] = {std::size_t(4) << 20, std::size_t(24) << 20};
  Entry* slot = nullptr;
  if (count_[pool] < kEntries[pool] && bytes_[pool] < kBytes[pool]) {
    slot = &entries_.emplace_back();
    slot->pool = pool;
    ++count_[pool];
  } else {
    for (Entry& e : entries_)
      if (e.pool == pool && (!slot || e.used < slot->used)) slot = &e;
    const auto at = index_.constFind(slot->hash);
    if (at != index_.constEnd() && *at == slot - entries_.data()) index_.remove(slot->hash);
  }
  slot->hash = hash;
  slot->key.assign(key.begin(), key.end());
  slot->used = paint_;
  slot->asker = asker;
  index_.insert(hash, slot - entries_.data());
  return *slot;
}

void ShapeCache::keep(Entry& e, const CoverageRuns& made) {
  const std::size_t runs = made.runs.size() * sizeof(CoverageRun), rows = made.rowAt.size() * sizeof(std::uint32_t),
                    shares = made.shares.size();
  const std::size_t need = runs + rows + shares;
  bytes_[e.pool] -= e.bytes;
  // The entry's block is used again when the shape fits it and would not
  // leave most of it idle.
  if (!e.block || e.bytes < need || e.bytes > 2 * need + 4096) {
    e.block.reset();
    e.block = std::make_unique_for_overwrite<std::byte[]>(need);
    e.bytes = need;
  }
  bytes_[e.pool] += e.bytes;
  std::byte* at = e.block.get();
  // Runs first, at the block's own alignment, then the 4-byte rows' starts,
  // then the shares' bytes.
  if (runs) std::memcpy(at, made.runs.data(), runs);
  if (rows) std::memcpy(at + runs, made.rowAt.data(), rows);
  if (shares) std::memcpy(at + runs + rows, made.shares.data(), shares);
  e.runs = RunsView{made.top, made.rowAt.empty() ? 0 : static_cast<int>(made.rowAt.size()) - 1,
                    reinterpret_cast<const std::uint32_t*>(at + runs), reinterpret_cast<const CoverageRun*>(at),
                    reinterpret_cast<const std::uint8_t*>(at + runs + rows)};
}

void ShapeCache::clear() {
  entries_.clear();
  index_.clear();
  seen_.clear();
  bytes_[0] = bytes_[1] = 0;
  count_[0] = count_[1] = 0;
  shared_.clear();
  sharedLast_.clear();
  made_ = CoverageRuns();
}

// --- the steps' pictures -----------------------------------------------------

bool FrameMemo::show(const PixelTarget& target, std::span<const QRect> rects, const Key& key) {
  const auto at = index_.constFind(key.hash);
  if (at == index_.constEnd()) return false;
  const Picture& p = pictures_[static_cast<std::size_t>(*at)];
  const std::byte* b = p.block.get();
  if (p.keys != key.bits.size() || std::memcmp(b, key.bits.data(), key.bits.size_bytes()) != 0) return false;
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(b + p.keys * sizeof(double));
  unpackPixels(target, rects, reinterpret_cast<const std::uint16_t*>(pixels + p.pixels), pixels);
  ++shown_;
  return true;
}

void FrameMemo::keep(const PixelTarget& target, std::span<const QRect> rects, const Key& key) {
  constexpr std::size_t kBytes = std::size_t(16) << 20;
  constexpr std::size_t kPictures = 4096;
  if (bytes_ >= kBytes || pictures_.size() >= kPictures) return;
  const std::uint64_t hash = key.hash;
  // Another picture of the same hash stays; this one is painted each time.
  if (index_.contains(hash)) return;
  // The first time, its hash only; a few cycles' worth of them.
  constexpr qsizetype kSeen = 8192;
  if (!seen_.contains(hash)) {
    if (seen_.size() >= kSeen) seen_.clear();
    seen_.insert(hash);
    return;
  }
  std::size_t area = 0;
  for (const QRect& r : rects) area += std::size_t(r.width()) * std::size_t(r.height());
  if (room_ < area) {
    lengths_ = std::make_unique_for_overwrite<std::uint16_t[]>(area);
    pixels_ = std::make_unique_for_overwrite<std::uint32_t[]>(area);
    room_ = area;
  }
  const Packed packed = packPixels(target, rects, lengths_.get(), pixels_.get());
  // The lengths come after the pixels' words, and take at least as much
  // as three of them: the last stretch is read four pixels at a time.
  const std::size_t keyBytes = key.bits.size_bytes(), pixelBytes = packed.pixels * sizeof(std::uint32_t),
                    lengthBytes = packed.lengths * sizeof(std::uint16_t);
  const std::size_t all = keyBytes + pixelBytes + std::max(lengthBytes, 3 * sizeof(std::uint32_t));
  Picture& p = pictures_.emplace_back();
  p.block = std::make_unique_for_overwrite<std::byte[]>(all);
  p.keys = key.bits.size();
  p.pixels = packed.pixels;
  std::byte* b = p.block.get();
  std::memcpy(b, key.bits.data(), keyBytes);
  std::memcpy(b + keyBytes, pixels_.get(), pixelBytes);
  std::memcpy(b + keyBytes + pixelBytes, lengths_.get(), lengthBytes);
  std::fill(b + keyBytes + pixelBytes + lengthBytes, b + all, std::byte{0});
  bytes_ += all;
  index_.insert(hash, static_cast<qsizetype>(pictures_.size()) - 1);
}

void FrameMemo::clear() {
  pictures_.clear();
  index_.clear();
  seen_.clear();
  lengths_.reset();
  pixels_.reset();
  room_ = 0;
  bytes_ = 0;
}

void QtPainter::polygon(std::span<const Vec2> corners, Rgb colour, bool filled, bool thick) {
  QPolygonF& poly = scratch_.polygon;
  poly.clear();
  for (Vec2 c : corners) poly << view_.toPixels(c);
  const bool fill = filled && takes(PaintPlan::Fill, &PaintBudget::shapes,
                                    deciding() ? fillCost(poly, poly.boundingRect().intersected(clip_)) : 0);
  if (fill && measures_) cover(poly.boundingRect().adjusted(-2, -2, 2, 2));
  // A fill is drawn whole: one that misses the region is not drawn at all.
  const bool drawn = fill && qp_ && (!region_ || meets(poly, 2 + kRim, *region_));
  if (drawn && raster_ && raster_->shapes) {
    // Its outline in the same colour comes next: along a travel, the two
    // are blended as one shape, made when the piece comes back to a place
    // it went through (the first time, each is made and kept alone).
    const double width = (thick ? 2.0 : 1.0) * unit_;
    const bool outline =
        poly.size() >= 2 && takes(PaintPlan::Outline, &PaintBudget::shapes, deciding() ? outlineCost(poly, width) : 0);
    if (outline && fillAndOutline(poly, colour, width)) {
      if (measures_) {
        const double m = reach(width);
        cover(poly.boundingRect().adjusted(-m, -m, m, m));
      }
      return;
    }
    fillPolygon(poly, colour);
    if (!outline) return;
    const std::optional<RunsView> filling = keptLast_;
    keptLast_.reset();
    edges(poly, colour, thick, true);
    if (filling && keptLast_) keepFillAndOutline(poly, width, *filling, *keptLast_);
    return;
  }
  if (drawn) fillPolygon(poly, colour);
  edges(poly, colour, thick);
}

void QtPainter::fillPolygon(const QPolygonF& poly, Rgb colour) {
  if (raster_) {
    // Qt's polygons are filled by the odd-even rule.
    QPolygonF& corners = scratch_.devicePolygon;
    corners.clear();
    std::vector<double>& key = scratch_.shapeKey;
    key.assign({1});
    for (const QPointF& p : poly) {
      corners << device(p);
      key.insert(key.end(), {corners.back().x(), corners.back().y()});
    }
    const auto add = [&](Rasterizer& r) {
      r.addPolygon(std::span<const QPointF>(corners.data(), static_cast<std::size_t>(corners.size())));
    };
    rasterShape(colour, Rasterizer::Rule::OddEven, add, add);
    return;
  }
  // Cut to the area and a little beyond before Qt's engine takes it.
  QPolygonF& kept = scratch_.devicePolygon;
  cutPolygon(poly, clip_.adjusted(-64, -64, 64, 64), kept);
  qp_->setPen(Qt::NoPen);
  qp_->setBrush(scratch_.brush(colour));
  qp_->drawPolygon(kept);
}

// The key of a polygon's fill and outline as one shape: its kind, the
// pen's half width, the corners in device pixels, the guard.
std::span<const double> QtPainter::fillAndOutlineKey(const QPolygonF& poly, double width) {
  std::vector<double>& key = scratch_.shapeKey;
  key.assign({3, width * raster_->scale / 2});
  for (const QPointF& p : poly) {
    const QPointF d = device(p);
    key.insert(key.end(), {d.x(), d.y()});
  }
  const QRectF& g = raster_->rasterizer->guard();
  key.insert(key.end(), {0, g.x(), g.y(), g.width(), g.height()});
  return key;
}

bool QtPainter::fillAndOutline(const QPolygonF& poly, Rgb colour, double width) {
  const RunsView* runs = raster_->shapes->kept(fillAndOutlineKey(poly, width), current_ < 0 ? -1 : current_ * 4 + 3);
  if (!runs) return false;
  // The whole outline gives the region's pixels what its edges that meet
  // the region give.
  Rasterizer::blendTwice(raster_->target, raster_->rects, *runs, argb(colour));
  return true;
}

void QtPainter::keepFillAndOutline(const QPolygonF& poly, double width, const RunsView& fill, const RunsView& outline) {
  const std::span<const double> key = fillAndOutlineKey(poly, width);
  const double pen = width * raster_->scale / 2 + 1;
  const auto bounds = [&] {
    QRectF b;
    for (const QPointF& p : poly) b |= QRectF(device(p), QSizeF(0, 0)).adjusted(-pen, -pen, pen, pen);
    return b;
  };
  raster_->shapes->keepAlong(key, current_ < 0 ? -1 : current_ * 4 + 3, bounds, raster_->rasterizer->guard(),
                             [&](CoverageRuns& out) { raster_->rasterizer->twice(out, fill, outline); });
}

void QtPainter::segment(Vec2 a, Vec2 b, Rgb colour, bool thick) {
  QPolygonF& ends = scratch_.polygon;
  ends.clear();
  ends << view_.toPixels(a) << view_.toPixels(b);
  edges(ends, colour, thick);
}

void QtPainter::line(Vec2 a, Vec2 b, Rgb colour, bool thick) {
  // Far enough both ways to leave the area, whatever its size.
  const WorldRect w = view_.visible();
  const double far = 2 * ((w.xmax - w.xmin) + (w.ymax - w.ymin));
  const Vec2 d = b - a;
  const double len = norm(d);
  if (len == 0) return;
  const Vec2 mid = {(w.xmin + w.xmax) / 2, (w.ymin + w.ymax) / 2};
  const Vec2 u = d / len;
  const Vec2 foot = a + dot(mid - a, u) * u;
  segment(foot - far * u, foot + far * u, colour, thick);
}

void QtPainter::axes(Rgb colour) {
  const WorldRect w = view_.visible();
  QPolygonF across{view_.toPixels({w.xmin, 0}), view_.toPixels({w.xmax, 0})};
  QPolygonF up{view_.toPixels({0, w.ymin}), view_.toPixels({0, w.ymax})};
  // The two axes and a tick a unit, at most ten thousand each way.
  const double tickCount = std::min(std::max(0.0, std::floor(w.xmax) - std::ceil(w.xmin) + 1), 1e4) +
                           std::min(std::max(0.0, std::floor(w.ymax) - std::ceil(w.ymin) + 1), 1e4);
  if (!takes(PaintPlan::Outline, &PaintBudget::shapes, outlineCost(across, unit_) + outlineCost(up, unit_) + tickCount))
    return;
  edges(across, colour, false, true);
  edges(up, colour, false, true);
  if (!qp_) return;
  const double tick = 3 * unit_;
  std::vector<QLineF>& ticks = scratch_.lines;
  ticks.clear();
  for (double x = std::ceil(w.xmin); x <= w.xmax && x - w.xmin < 1e4; x += 1) {
    const QPointF p = view_.toPixels({x, 0});
    ticks.emplace_back(p + QPointF(0, -tick), p + QPointF(0, tick));
  }
  for (double y = std::ceil(w.ymin); y <= w.ymax && y - w.ymin < 1e4; y += 1) {
    const QPointF p = view_.toPixels({0, y});
    ticks.emplace_back(p + QPointF(-tick, 0), p + QPointF(tick, 0));
  }
  if (raster_) {
    rasterLines(ticks, unit_, colour);
    return;
  }
  qp_->setPen(scratch_.pen(colour, unit_));
  qp_->drawLines(ticks.data(), static_cast<int>(ticks.size()));
}

const MarkSprites::Sprite& MarkSprites::get(Mark kind, QPointF at, double radius, double half, Rasterizer& rasterizer) {
  const Key key{kind, at.x(), at.y(), radius, half};
  if (const auto found = index_.constFind(key); found != index_.constEnd())
    return sprites_[static_cast<std::size_t>(*found)];
  const int reach = static_cast<int>(std::ceil(radius + 2 * half)) + 2;
  const QRect box(QPoint(-reach, -reach), QPoint(reach, reach));
  const auto bytes = static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height());
  // Two megabytes: the places of the pieces' marks all along their ways,
  // even on a large screen; a mark larger than that has room of its size.
  constexpr std::size_t kBytes = std::size_t(2) << 20;
  if (masks_.capacity() < std::max(kBytes, 2 * bytes)) {
    masks_ = std::vector<std::uint8_t>();
    masks_.reserve(std::max(kBytes, 2 * bytes));
    index_.clear();
    sprites_.clear();
  }
  if (masks_.size() + 2 * bytes > masks_.capacity()) {
    masks_.clear();
    index_.clear();
    sprites_.clear();
  }
  const std::size_t first = masks_.size();
  masks_.resize(first + 2 * bytes);
  std::uint8_t* inside = masks_.data() + first;
  std::uint8_t* rim = inside + bytes;
  index_.insert(key, static_cast<qsizetype>(sprites_.size()));
  Sprite& s = sprites_.emplace_back();
  s.kind = kind;
  s.at = at;
  s.radius = radius;
  s.half = half;
  s.box = box;
  s.inside = inside;
  s.rim = rim;
  if (kind == Mark::Thick) {
    // The disc, and its rim a pen's width across, centred on its edge.
    rasterizer.begin();
    rasterizer.addCircle(at, radius);
    rasterizer.coverage(inside, s.box.width(), s.box, Rasterizer::Rule::NonZero);
    rasterizer.begin();
    rasterizer.addCircle(at, radius + half);
    rasterizer.addCircle(at, radius - half, true);
    rasterizer.coverage(rim, s.box.width(), s.box, Rasterizer::Rule::NonZero);
  } else {
    // A cross, its arms a pen's width across.
    rasterizer.begin();
    rasterizer.addLine(at + QPointF(-radius, -radius), at + QPointF(radius, radius), half);
    rasterizer.addLine(at + QPointF(-radius, radius), at + QPointF(radius, -radius), half);
    std::fill(inside, inside + bytes, std::uint8_t(0));
    rasterizer.coverage(rim, s.box.width(), s.box, Rasterizer::Rule::NonZero);
  }
  return s;
}

void QtPainter::mark(Vec2 at, Rgb colour, Mark mark) {
  const QPointF p = view_.toPixels(at);
  if (mark == Mark::None || !clip_.adjusted(-20, -20, 20, 20).contains(p) ||
      !takes(PaintPlan::Mark, &PaintBudget::points, 4))
    return;
  const double r = (mark == Mark::Thick ? 4.0 : 2.5) * unit_;
  const double m = r + reach(unit_);
  cover(QRectF(p.x() - m, p.y() - m, 2 * m, 2 * m));
  if (!qp_) return;
  const Rgb rim = mark == Mark::Thick ? scratch_.rim(colour) : colour;
  if (raster_) {
    // From the masks of its place within its pixel.
    const QPointF c = device(p);
    const QPoint pixel(static_cast<int>(std::floor(c.x())), static_cast<int>(std::floor(c.y())));
    const MarkSprites::Sprite& s = scratch_.marks.get(mark, c - QPointF(pixel), r * raster_->scale,
                                                      unit_ * raster_->scale / 2, *raster_->rasterizer);
    const QRect box = s.box.translated(pixel);
    if (mark == Mark::Thick)
      Rasterizer::blendTwice(raster_->target, raster_->rects, s.inside, s.rim, s.box.width(), box, argb(colour),
                             argb(rim));
    else
      Rasterizer::blend(raster_->target, raster_->rects, s.rim, s.box.width(), box, argb(rim));
    return;
  }
  if (mark == Mark::Thin) {
    const QLineF cross[] = {{p + QPointF(-r, -r), p + QPointF(r, r)}, {p + QPointF(-r, r), p + QPointF(r, -r)}};
    qp_->setPen(scratch_.pen(colour, unit_));
    qp_->drawLines(cross, 2);
    return;
  }
  qp_->setPen(scratch_.pen(rim, unit_));
  qp_->setBrush(scratch_.brush(colour));
  qp_->drawEllipse(p, r, r);
}

QPointF QtPainter::textOrigin(Vec2 at, const QString& text, NamePlace place) {
  const QPointF p = view_.toPixels(at);
  const double w = labels_.shaped(text).advance, gap = 4 * unit_;
  const double asc = labels_.ascent(), desc = labels_.descent();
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

QRectF QtPainter::textBox(Vec2 at, const QString& text, NamePlace place) {
  const QPointF o = textOrigin(at, text, place);
  const double asc = labels_.ascent();
  return {o.x(), o.y() - asc, labels_.shaped(text).advance, asc + labels_.descent()};
}

QStringList QtPainter::messageLines(Vec2 at, const QString& text, NamePlace place, std::vector<QPointF>* origins) {
  const QStringList lines = labels_.wrapped(text, geometry::messageRoom(view_, at, place, 4 * unit_));
  if (!origins) return lines;
  origins->clear();
  const qsizetype n = lines.size();
  const double height = labels_.ascent() + labels_.descent();
  for (qsizetype k = 0; k < n; ++k) {
    // Each line as the message alone would stand, then moved a line's
    // height for each line before or after it.
    QPointF o = textOrigin(at, n == 1 ? text : lines[k], place);
    double shift = 0;
    switch (place) {
      case NamePlace::TopRight:
      case NamePlace::Top:
      case NamePlace::TopLeft:
        shift = static_cast<double>(k - (n - 1));
        break;
      case NamePlace::BottomRight:
      case NamePlace::Bottom:
      case NamePlace::BottomLeft:
        shift = static_cast<double>(k);
        break;
      default:
        shift = static_cast<double>(k) - static_cast<double>(n - 1) / 2;
        break;
    }
    o.ry() += shift * height;
    origins->push_back(o);
  }
  return lines;
}

QRectF QtPainter::messageBand(Vec2 at, const QString& text, NamePlace place) {
  // A little larger than the text, so that a name beside it stops short of
  // its letters too, and than its halo; on whole pixels.
  const double h = 3 * unit_, v = std::max(1.0, unit_);
  const double m = haloWidth(unit_) + 1;
  std::vector<QPointF> origins;
  const QStringList lines = messageLines(at, text, place, &origins);
  QRectF band;
  for (qsizetype k = 0; k < lines.size(); ++k) {
    const QPointF& o = origins[static_cast<size_t>(k)];
    const LabelCache::Shaped& s = labels_.shaped(lines[k]);
    const QRectF ink = s.ink.translated(o).adjusted(-m, -m, m, m);
    const QRectF box(o.x(), o.y() - labels_.ascent(), s.advance, labels_.ascent() + labels_.descent());
    band = band.united(box.adjusted(-h, -v, h, v).united(ink));
  }
  return QRectF(band.toAlignedRect());
}

double QtPainter::messageCost(const QString& text) const {
  // Five microseconds, two a character to shape and draw it, and for its
  // halo, made from the letters' pixels, some 80 nanoseconds a device pixel
  // of the box of each letter: half as wide as its line is high, as high as
  // the line and the halo's reach either side (made once for a message that
  // stays, but a first paint makes it).
  const double height = (labels_.ascent() + labels_.descent()) * dpr_;
  const double reach = 2 * (haloWidth(unit_) + 2) * dpr_;
  return 5 + static_cast<double>(text.size()) * (2 + 0.08 * 0.5 * height * (height + reach));
}

void QtPainter::reserve(int index, Vec2 at, const QString& text, NamePlace place) {
  current_ = index;
  if (place == NamePlace::None || !takes(PaintPlan::Message, &PaintBudget::messages, messageCost(text))) return;
  scratch_.bands.push_back(messageBand(at, text, place));
}

void QtPainter::text(QPointF o, const QString& text, Rgb colour) {
  const LabelCache::Shaped& s = labels_.shaped(text);
  const QRectF box =
      (QRectF(o.x(), o.y() - labels_.ascent(), s.advance, labels_.ascent() + labels_.descent()) | s.ink.translated(o))
          .adjusted(-2, -2, 2, 2);
  if (measures_) cover(box);
  if (!qp_) return;
  // Letters that miss the region leave its pixels as they are.
  if (region_ && !region_->intersects(box.adjusted(-kRim, -kRim, kRim, kRim).toAlignedRect())) return;
  if (!fontSet_) {
    qp_->setFont(labels_.font());
    fontSet_ = true;
  }
  qp_->setPen(scratch_.pen(colour, 1.0));
  if (s.runs.isEmpty() || !glyphs_) {
    qp_->drawText(o, text);
    return;
  }
  for (const QGlyphRun& run : s.runs) qp_->drawGlyphRun(o, run);
}

void QtPainter::label(Vec2 at, const QString& text, Rgb colour, NamePlace place) {
  // Some two microseconds, as much again a character, and the look for a
  // place clear of the messages.
  const double cost = 2 + 2 * static_cast<double>(text.size()) + 0.3 * static_cast<double>(scratch_.bands.size());
  if (place == NamePlace::None || !takes(PaintPlan::Name, &PaintBudget::points, cost)) return;
  // A name that would run into a message goes to the nearest place around
  // its point that is clear of every message, or stays where it was asked
  // when none is (the message's band then covers it).
  const std::vector<QRectF>& bands = scratch_.bands;
  const int asked = static_cast<int>(place);
  for (int step = 0; step < 8 && !bands.empty(); ++step) {
    const int turn = (step + 1) / 2 * (step % 2 ? 1 : -1);
    const auto p = static_cast<NamePlace>((asked + turn + 8) % 8);
    const QRectF box = textBox(at, text, p);
    if (std::none_of(bands.begin(), bands.end(), [&](const QRectF& b) { return b.intersects(box); })) {
      place = p;
      break;
    }
  }
  this->text(textOrigin(at, text, place), text, colour);
}

void QtPainter::message(Vec2 at, const QString& text, Rgb colour, NamePlace place) {
  // Decided as it was reserved.
  if (place == NamePlace::None || (plan_ && !plan_->has(current_, PaintPlan::Message))) return;
  if (measures_) cover(messageBand(at, text, place));
  std::vector<QPointF>& origins = scratch_.origins;
  const QStringList lines = messageLines(at, text, place, &origins);
  for (qsizetype k = 0; k < lines.size(); ++k) messageLine(origins[static_cast<size_t>(k)], lines[k], colour);
}

void QtPainter::messageLine(QPointF o, const QString& line, Rgb colour) {
  if (qp_) {
    // Only a rim round the letters takes the background: the pieces and
    // edges under the message stay in sight between and around them.
    const double width = haloWidth(unit_);
    const QTransform device = qp_->deviceTransform();
    const QTransform world = qp_->worldTransform();
    if (qp_->paintEngine() && qp_->paintEngine()->type() == QPaintEngine::Raster &&
        device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22()) {
      // On pixels, from a picture of the halo made once: copied at a whole
      // device pixel, whatever was painted before.
      const QPointF d = device.map(o);
      const QPoint whole(static_cast<int>(std::floor(d.x())), static_cast<int>(std::floor(d.y())));
      const LabelCache::Sprite& s =
          labels_.haloSprite(line, width, device.m11(), d - QPointF(whole), background_, colour);
      qp_->setWorldTransform(device.inverted() * world);
      qp_->drawImage(whole + s.at, s.image);
    } else {
      // A drawing (SVG, a printed page) keeps it a shape.
      qp_->translate(o);
      qp_->setPen(Qt::NoPen);
      qp_->setBrush(scratch_.brush(background_));
      qp_->drawPath(labels_.halo(line, width));
    }
    qp_->setWorldTransform(world);
  }
  this->text(o, line, colour);
}

namespace {
template <typename F>
auto measured(const View& view, F f) {
  LabelCache labels;
  labels.setFont(labelFont(view.area()));
  PaintScratch scratch;
  QtPainter measure(nullptr, view, drawingUnit(view.area()), Rgb{}, labels, scratch);
  return f(measure);
}
}  // namespace

QRectF textBox(const View& view, Vec2 at, const QString& text, NamePlace place) {
  return measured(view, [&](QtPainter& p) { return p.textBox(at, text, place); });
}

QRectF messageBand(const View& view, Vec2 at, const QString& text, NamePlace place) {
  return measured(view, [&](QtPainter& p) { return p.messageBand(at, text, place); });
}

QStringList messageLines(const View& view, Vec2 at, const QString& text, NamePlace place) {
  return measured(view, [&](QtPainter& p) { return p.messageLines(at, text, place, nullptr); });
}

// --- the renderer ------------------------------------------------------------

bool FigureRenderer::current(const QRectF& area, const Figure& figure, const WorldRect& world,
                             const QFont& font) const {
  return valid_ && figure_ == &figure && extents_.size() == static_cast<size_t>(figure.size()) && area_ == area &&
         world_ == world && labels_.font() == font;
}

bool directImage(QPainter& qp, const QRectF& area, std::vector<QRect>& rects, DirectImage& direct) {
  QPaintEngine* engine = qp.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || qp.hasClipping()) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return false;
  const QTransform& t = qp.deviceTransform();
  if (t.type() > QTransform::TxScale || !(t.m11() > 0) || t.m11() != t.m22()) return false;
  const double scale = t.m11();
  // The area's pixels start at a whole device pixel, so that the figure's
  // look does not depend on where its area lies.
  const QPointF at = t.map(area.topLeft());
  const QPoint origin(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
  const QSize size(static_cast<int>(std::ceil(area.width() * scale - 1e-9)),
                   static_cast<int>(std::ceil(area.height() * scale - 1e-9)));
  const QRect bounds = QRect(QPoint(0, 0), size) & image->rect().translated(-origin);
  rects.clear();
  const QRegion clip = engine->systemClip();
  if (clip.isEmpty()) {
    if (!bounds.isEmpty()) rects.push_back(bounds);
  } else {
    for (const QRect& r : clip) {
      const QRect inside = r.translated(-origin) & bounds;
      if (!inside.isEmpty()) rects.push_back(inside);
    }
  }
  direct.device = size;
  direct.format = image->format();
  direct.at = at;
  direct.out.target = PixelTarget{image->bits(), image->bytesPerLine(), origin, bounds};
  direct.out.rects = rects;
  direct.out.topLeft = area.topLeft();
  direct.out.scale = scale;
  return true;
}

void FigureRenderer::prepare(const QRectF& area, const Figure& figure, const WorldRect& world, Rgb background,
                             double density, const QRegion*& region) {
  density_ = density;
  if (fontHeight_ != area.height()) {
    fontHeight_ = area.height();
    labelFont_ = labelFont(area);
    painterHasFont_ = false;
  }
  if (current(area, figure, world, labelFont_)) return;
  // Shapes kept for another view would only take room; the steps'
  // pictures, of another figure or view, would be wrong.
  if (area != area_ || world != world_) shapes_.clear();
  pictures_.clear();
  labels_.setFont(labelFont_);
  // Every name and message of the figure, with room for a message's lines.
  labels_.setCapacity(1024 + 4 * static_cast<qsizetype>(figure.size()));
  extents_.assign(static_cast<size_t>(figure.size()), QRectF());
  flags_.assign(static_cast<size_t>(figure.size()), 0);
  // What is drawn of each object is decided as it is measured, within the
  // budget of a paint, and each object measured only as far as it is drawn.
  plan_.reset(static_cast<size_t>(figure.size()));
  const View view(world, area);
  QtPainter measure(nullptr, view, drawingUnit(area), background, labels_, scratch_);
  measure.setDensity(density_);
  measure.follow(&plan_, true);
  measure.measureInto(&extents_);
  drawFigure(figure, measure);
  figure_ = &figure;
  area_ = area;
  world_ = world;
  valid_ = true;
  // Nothing is known of what was shown before: all of the region is
  // painted, every object that reaches into it.
  region = nullptr;
}

QPainter& FigureRenderer::paint(QPainter& qp, QSize size, const Figure& figure, const WorldRect& world, Rgb background,
                                const QRegion* region, bool step) {
  const QRectF area(QPointF(0, 0), QSizeF(size));
  DirectImage direct;
  direct_ = directImage(qp, area, rects_, direct);
  if (!direct_) return paintLayer(qp, size, figure, world, background, region, step);
  if (painter_.isActive()) painter_.end();
  layer_ = QImage();
  prepare(area, figure, world, background, direct.out.scale, region);
  // A step that paints again what an earlier one did, to the last bit.
  const bool keeps = region && step;
  FrameMemo::Key key;
  if (keeps) {
    key = pictureKey(figure, background, direct.out, direct.format, direct.at);
    if (pictures_.show(direct.out.target, rects_, key)) return qp;
  }
  direct.out.rasterizer = &rasterizer_;
  direct.out.shapes = &shapes_;
  shapes_.nextPaint(region && step);
  rasterizer_.setGuard(QRectF(QPointF(-64, -64), QSizeF(direct.device) + QSizeF(128, 128)));
  // The region's pixels cleared by Qt's own fill, the faster, in device
  // pixels.
  const QTransform drawn = qp.worldTransform();
  qp.setWorldTransform(qp.deviceTransform().inverted() * drawn);
  for (const QRect& r : rects_) qp.fillRect(r.translated(direct.out.target.origin), qcolor(background));
  qp.setWorldTransform(drawn);
  const View view(world, area);
  QtPainter painter(&qp, view, drawingUnit(area), background, labels_, scratch_);
  painter.follow(&plan_, false);
  painter.rasterInto(&direct.out);
  if (region) painter.skipOutside(region, &extents_);
  drawFigure(figure, painter);
  if (keeps) pictures_.keep(direct.out.target, rects_, key);
  return qp;
}

QPainter& FigureRenderer::paintLayer(QPainter& qp, QSize size, const Figure& figure, const WorldRect& world,
                                     Rgb background, const QRegion* region, bool step) {
  // The figure at the density of what the painter paints into (a platform
  // may keep a window's pixels at another ratio than its screen's), so
  // that the copy is pixel for pixel.
  const QTransform& t = qp.deviceTransform();
  const double dpr = t.type() <= QTransform::TxScale && t.m11() > 0 ? t.m11() : qp.device()->devicePixelRatioF();
  const QRectF area(QPointF(0, 0), QSizeF(size));
  const QSize device(static_cast<int>(std::ceil(size.width() * dpr)), static_cast<int>(std::ceil(size.height() * dpr)));
  if (layer_.size() != device.expandedTo(QSize(1, 1)) || layer_.devicePixelRatio() != dpr) {
    if (painter_.isActive()) painter_.end();
    layer_ = QImage(device.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    layer_.setDevicePixelRatio(dpr);
    painter_.begin(&layer_);
    painter_.setClipRect(area);
    painterHasFont_ = false;
    region = nullptr;
  }
  prepare(area, figure, world, background, dpr, region);
  // The region's device pixels, a pixel beyond: what the copy takes of it.
  rects_.clear();
  const QRect bounds(QPoint(0, 0), layer_.size());
  if (region) {
    for (const QRect& r : *region) {
      const QRect d = QRectF(QPointF(r.topLeft()) * dpr, QPointF(r.topLeft() + QPoint(r.width(), r.height())) * dpr)
                          .toAlignedRect()
                          .adjusted(-kRim, -kRim, kRim, kRim) &
                      bounds;
      if (!d.isEmpty()) rects_.push_back(d);
    }
    // Rectangles grown to meet must not be painted twice.
    if (rects_.size() > 1) {
      QRegion joined;
      for (const QRect& r : rects_) joined |= r;
      rects_.assign(joined.begin(), joined.end());
    }
  } else {
    rects_.push_back(bounds);
  }
  RasterOut out{&rasterizer_, &shapes_,      PixelTarget{layer_.bits(), layer_.bytesPerLine(), QPoint(0, 0), bounds},
                rects_,       QPointF(0, 0), dpr};
  const bool keeps = region && step;
  FrameMemo::Key key;
  if (keeps) {
    key = pictureKey(figure, background, out, layer_.format(), QPointF(0, 0));
    if (pictures_.show(out.target, rects_, key)) return painter_;
  }
  shapes_.nextPaint(region && step);
  rasterizer_.setGuard(QRectF(QPointF(-64, -64), QSizeF(bounds.size()) + QSizeF(128, 128)));
  Rasterizer::clear(out.target, rects_, argb(background));
  if (!painterHasFont_) painter_.setFont(labels_.font());
  painterHasFont_ = true;
  const View view(world, area);
  QtPainter painter(&painter_, view, drawingUnit(area), background, labels_, scratch_, true);
  painter.follow(&plan_, false);
  painter.rasterInto(&out);
  if (region) painter.skipOutside(region, &extents_);
  drawFigure(figure, painter);
  if (keeps) pictures_.keep(out.target, rects_, key);
  return painter_;
}

FrameMemo::Key FigureRenderer::pictureKey(const Figure& figure, Rgb background, const RasterOut& out, int format,
                                          QPointF at) {
  std::vector<double>& k = pictureKey_;
  k.clear();
  const auto put = [&k](auto... v) { (k.push_back(static_cast<double>(v)), ...); };
  const PixelTarget& t = out.target;
  put(format, background.r << 16 | background.g << 8 | background.b, out.scale, out.topLeft.x(), out.topLeft.y(),
      at.x(), at.y(), t.stride, t.origin.x(), t.origin.y(), t.bounds.width(), t.bounds.height(), figure.size(),
      out.rects.size());
  for (const QRect& r : out.rects) put(r.x(), r.y(), r.width(), r.height());
  // What the painter is given of each object drawn: its style, what is
  // drawn of it and its value; the first in bits, with its index.
  for (int i = 0; i < figure.size(); ++i) {
    const geometry::Node& n = figure.node(i);
    if (!n.style.drawn || n.kind == geometry::Kind::Number || n.kind == geometry::Kind::Vector) continue;
    const geometry::Style& s = n.style;
    const geometry::Value& v = figure.value(i);
    const std::uint64_t look = std::uint64_t(s.colour.r) | std::uint64_t(s.colour.g) << 8 |
                               std::uint64_t(s.colour.b) << 16 | std::uint64_t(s.filled) << 24 |
                               std::uint64_t(s.thickLine) << 25 | std::uint64_t(v.exists) << 26 |
                               std::uint64_t(s.mark) << 27 | std::uint64_t(s.name) << 29 |
                               std::uint64_t(plan_.parts[static_cast<std::size_t>(i)]) << 33 |
                               std::uint64_t(static_cast<std::uint32_t>(i)) << 40;
    k.push_back(std::bit_cast<double>(look));
    if (!v.exists) continue;
    switch (n.kind) {
      case geometry::Kind::Point:
        put(v.p.x, v.p.y);
        break;
      case geometry::Kind::Polygon:
        put(v.pts.size());
        for (const Vec2& c : v.pts) put(c.x, c.y);
        break;
      default:
        put(v.p.x, v.p.y, v.q.x, v.q.y);
        break;
    }
  }
  return {k, ShapeCache::hashOf(k)};
}

void FigureRenderer::finish(QPainter& qp) {
  if (direct_) return;
  // The painter is clipped to the region: only that much is copied, as it
  // is (the image is opaque).
  qp.setCompositionMode(QPainter::CompositionMode_Source);
  qp.drawImage(QPointF(0, 0), layer_);
}

QRect FigureRenderer::pixels(const QRectF& extent) const {
  return extent.adjusted(-1, -1, 1, 1).toAlignedRect() & area_.toAlignedRect();
}

bool FigureRenderer::damage(QSize size, const Figure& figure, const WorldRect& world, std::span<const int> objects,
                            std::vector<QRect>& out) {
  const QRectF area(QPointF(0, 0), QSizeF(size));
  if (!current(area, figure, world, labels_.font())) return false;
  const size_t n = extents_.size();
  measured_.clear();
  for (int i : objects)
    if (static_cast<size_t>(i) < n) measured_.push_back(i);
  // A message that comes, goes or moves moves the names round it too: every
  // point is measured again, and those whose name moved are painted again
  // where it was and where it is now, with the message's own place.
  const bool messages =
      std::any_of(measured_.begin(), measured_.end(), [&](int i) { return !figure.node(i).message.isEmpty(); });
  const size_t changed = measured_.size();
  if (messages)
    for (int i = 0; i < figure.size(); ++i)
      if (figure.node(i).kind == Kind::Point && std::find(objects.begin(), objects.end(), i) == objects.end())
        measured_.push_back(i);
  before_.clear();
  for (int i : measured_) {
    const auto k = static_cast<size_t>(i);
    flags_[k] = 1;
    before_.push_back(extents_[k]);
    extents_[k] = QRectF();
    // Decided again on what it costs now.
    plan_.release(k);
  }
  const View view(world, area);
  QtPainter measure(nullptr, view, drawingUnit(area), Rgb{}, labels_, scratch_);
  measure.setDensity(density_);
  measure.follow(&plan_, true);
  measure.measureInto(&extents_);
  measure.takeOnly(&flags_);
  drawFigure(figure, measure);
  size_t b = 0;
  for (int i : measured_) {
    const auto k = static_cast<size_t>(i);
    flags_[k] = 0;
    const QRectF& was = before_[b++];
    const QRectF& now = extents_[k];
    if (b > changed && was == now) continue;  // a point whose name stayed
    // Where it was and where it is now: one rectangle when they meet, as a
    // piece that moves a little at each step does.
    if (!was.isNull() && !now.isNull() && was.intersects(now)) {
      out.push_back(pixels(was.united(now)));
    } else {
      if (!was.isNull()) out.push_back(pixels(was));
      if (!now.isNull()) out.push_back(pixels(now));
    }
  }
  return true;
}

void paintFigure(QPainter& qp, const QRectF& area, const Figure& figure, const WorldRect& world, Rgb background) {
  const View view(world, area);
  LabelCache labels;
  labels.setFont(labelFont(area));
  PaintScratch scratch;
  std::vector<QRect> rects;
  DirectImage direct;
  if (directImage(qp, area, rects, direct)) {
    // Into the image itself, as the screen's pixels are painted.
    Rasterizer rasterizer;
    direct.out.rasterizer = &rasterizer;
    rasterizer.setGuard(QRectF(QPointF(-64, -64), QSizeF(direct.device) + QSizeF(128, 128)));
    Rasterizer::clear(direct.out.target, rects, argb(background));
    qp.save();
    qp.setClipRect(area);
    QtPainter painter(&qp, view, drawingUnit(area), background, labels, scratch);
    painter.rasterInto(&direct.out);
    drawFigure(figure, painter);
    qp.restore();
    return;
  }
  const QTransform& t = qp.deviceTransform();
  if (qp.paintEngine() && qp.paintEngine()->type() == QPaintEngine::Raster && t.type() <= QTransform::TxScale &&
      t.m11() > 0 && t.m11() == t.m22()) {
    // Pixels of another kind (a pixmap, another format): painted as an
    // image is, then drawn there.
    const double scale = t.m11();
    QImage image(QSize(static_cast<int>(std::ceil(area.width() * scale - 1e-9)),
                       static_cast<int>(std::ceil(area.height() * scale - 1e-9)))
                     .expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
      QPainter ip(&image);
      paintFigure(ip, QRectF(QPointF(0, 0), area.size()), figure, world, background);
    }
    qp.save();
    qp.setClipRect(area, Qt::IntersectClip);
    qp.drawImage(area.topLeft(), image);
    qp.restore();
    return;
  }
  // A drawing (SVG, a printed page): Qt's own shapes.
  qp.save();
  qp.setClipRect(area);
  qp.fillRect(area, qcolor(background));
  QtPainter painter(&qp, view, drawingUnit(area), background, labels, scratch);
  drawFigure(figure, painter);
  qp.restore();
}

}  // namespace lv::component
