// The QPainter backend of the figure's painter: the only file that draws
// with Qt. Anti-aliased, with sizes in device-independent pixels, so that a
// high-density screen gets the same figure, only sharper.
//
// Into an image (a window's pixels, a picture of the figure) the shapes are
// filled by the figure's own rasterizer (raster.h), whose pixels do not
// depend on what part of the picture is painted; names are Qt's text. On
// other devices (SVG, a printer) everything is Qt's.
//
// A view that stays on the screen paints through a FigureRenderer, which
// keeps from one paint to the next where each object lies in pixels and the
// shaped names: after a change it says which pixels the changed objects
// touched, then paints only those, skipping every object outside them.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "component/raster.h"
#include "geometry/painter.h"
#include "geometry/view.h"

class QRegion;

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
// rasterizer and text engine (bench/bench_limits.cpp): shapes, points and
// messages each have their own share, so that points stay when shapes are
// many. Past its share a fill is drawn as its outline, and what does not
// fit is left out, so that no one object takes more than a share: a figure
// far heavier than any drawn by hand still paints, and is measured, in a few
// tens of milliseconds (the three shares together, sixty; the dissection
// takes a few hundredths of them). The estimates count what the work grows
// with: a fill its edges' rows, its corners and its pixels; an outline its
// edges' lengths; a name or a message its characters and, for a message's
// halo, the pixels it covers.
struct PaintBudget {
  double shapes = 25000;
  double points = 15000;
  double messages = 20000;
};

// What a view draws of each object within one paint's budget: decided once,
// in the order of drawing, as the view is measured, then kept. Every paint
// of the view, whole or of a region, draws the same parts, so that a region
// painted again is the picture painted whole however heavy the figure; an
// object that changes is decided again on what it costs now, with what the
// others left.
struct PaintPlan {
  enum Part : std::uint8_t { Fill = 1, Outline = 2, Mark = 4, Name = 8, Message = 16 };
  std::vector<std::uint8_t> parts;
  std::vector<PaintBudget> spent;  // of each share, by each object
  PaintBudget left;

  void reset(std::size_t objects);
  // Gives back what an object took, and forgets its parts.
  void release(std::size_t object);
  bool has(int object, std::uint8_t part) const {
    return object >= 0 && static_cast<std::size_t>(object) < parts.size() &&
           (parts[static_cast<std::size_t>(object)] & part);
  }
};

// Names shaped once in one font, drawn again from their glyphs.
class LabelCache {
 public:
  struct Shaped {
    qreal advance = 0;
    QRectF ink;             // from the start of the baseline
    QList<QGlyphRun> runs;  // empty: drawn by drawText
    // The rim of background a message's letters are written on, from the
    // start of the baseline (empty until asked for), and its width.
    QPainterPath halo;
    double haloWidth = -1;
    // The lines a message is wrapped on in a room that wide (none yet).
    double wrapRoom = -1;
    QStringList lines;
  };
  // The font every name is shaped in; a new one forgets what was shaped.
  void setFont(const QFont& font);
  // How many texts are kept shaped: a view sets it from its figure, so that
  // every name and message line stays shaped from one paint to the next.
  void setCapacity(qsizetype texts) { capacity_ = std::max<qsizetype>(texts, 512); }
  const QFont& font() const { return font_; }
  qreal ascent() const { return ascent_; }
  qreal descent() const { return descent_; }
  const Shaped& shaped(const QString& text);
  // A message's lines in a room of that many pixels (geometry/message_layout.h).
  QStringList wrapped(const QString& text, double room);
  // The text's halo as a shape, for a drawing (SVG, a printed page): every
  // point within `width` of its letters' outlines.
  const QPainterPath& halo(const QString& text, double width);
  // The halo in `colour`, round letters in `textColour`, at `scale` device
  // pixels a pixel, for a baseline's
  // start `fraction` past a whole device pixel: every device pixel within
  // the width of a pixel the letters ink. Made from the letters' own
  // pixels, it is the same whatever was drawn before (the outlines that
  // halo() takes from the font are not).
  // The halo filled in device pixels, for a baseline's start that far past
  // a whole device pixel; `at` is its top left from that pixel. Kept for
  // each text and each place in a pixel, as many as fit a bound of memory,
  // so that a message that stays, or many that say the same, are made once.
  struct Sprite {
    QImage image;
    QPoint at;
  };
  const Sprite& haloSprite(const QString& text, double width, double scale, QPointF fraction, Rgb colour,
                           Rgb textColour);

 private:
  QFont font_;
  bool set_ = false;
  qreal ascent_ = 0, descent_ = 0;
  QHash<QString, Shaped> shaped_;
  qsizetype capacity_ = 512;
  struct SpriteKey {
    QString text;
    double width, scale, x, y;
    Rgb colour, textColour;
    friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
    friend size_t qHash(const SpriteKey& k, size_t seed) {
      return qHashMulti(seed, k.text, k.width, k.scale, k.x, k.y, k.colour.r, k.colour.g, k.colour.b, k.textColour.r,
                        k.textColour.g, k.textColour.b);
    }
  };
  // Past their bound of memory the halos' pictures are all dropped, and
  // made again as they are drawn.
  QHash<SpriteKey, Sprite> sprites_;
  std::size_t spriteBytes_ = 0;
};

// The masks of the points' marks, made once for each place of a mark's
// centre within its pixel: a point that does not move is drawn again from
// the same masks, and so is one that comes back where it was, as the
// pieces of an animation that goes to and fro do. The masks lie in one
// block of memory, taken once: past it they are all dropped, and made
// again as they are drawn (many small blocks would keep the memory of the
// paints' larger ones from going back to the system). Every mark drawn by
// the rasterizer is drawn from them, so that a mark is the same whichever
// paint draws it.
class MarkSprites {
 public:
  struct Sprite {
    Mark kind = Mark::None;
    QPointF at;  // the centre within its pixel
    double radius = 0, half = 0;
    QRect box;                                             // of the masks, around the centre's pixel
    const std::uint8_t *inside = nullptr, *rim = nullptr;  // a byte a pixel of the box
  };
  const Sprite& get(Mark kind, QPointF at, double radius, double half, Rasterizer& rasterizer);
  std::size_t bytes() const { return masks_.size(); }

 private:
  struct Key {
    Mark kind;
    double x, y, radius, half;
    // Exactly the same place: QPointF's own comparison is fuzzy.
    friend bool operator==(const Key&, const Key&) = default;
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, int(k.kind), k.x, k.y, k.radius, k.half); }
  };
  QHash<Key, qsizetype> index_;
  std::vector<Sprite> sprites_;
  std::vector<std::uint8_t> masks_;  // never beyond the room it was given
};

// The shares of the shapes that stay where they are from one paint to the
// next, kept as runs (raster.h) and blended from them: a shape asked for
// again, the same to the last bit of its geometry, in the same paint or
// the next (a piece is filled and outlined along the same edges). A shape
// asked for once is filled as it comes, unless the object asking drew, in
// the last paint, a shape that another object drew again after it (a
// moving piece outlined twice, in its colour and then in black, has its
// outline made once a paint and blended twice), or unless it is one of the
// few small shapes that move in a step of a repetition: a piece that an
// animation takes to and fro comes back to the places it went through,
// and is then blended from what its first travel made (a drag goes where
// the hand goes, and keeps nothing of the kind). Kept within a bound of memory,
// the shapes used longest ago making room. The runs are what the
// rasterizer gives, so a shape is the same however it is drawn.
class ShapeCache {
 public:
  // The runs of the shape `key` describes, which object `asker` draws
  // within what `bounds()` gives (in the pixels of the rasterizer's
  // `guard`, asked only of a shape not kept), or null; when they are worth
  // keeping, they are made (`make` fills them) and kept.
  template <typename Bounds, typename Make>
  const RunsView* get(std::span<const double> key, int asker, Bounds bounds, const QRectF& guard, Make make);
  // Whether the last get() found its runs kept, rather than made them.
  bool foundLast() const { return foundLast_; }
  // The runs kept for `key`, or null; nothing is made.
  const RunsView* kept(std::span<const double> key, int asker) { return find(hashOf(key), key, asker); }
  // The runs `make` gives for `key`, kept along a travel as one of the few
  // small shapes that move in a repetition's step; or null, nothing made,
  // in any other paint.
  template <typename Bounds, typename Make>
  const RunsView* keepAlong(std::span<const double> key, int asker, Bounds bounds, const QRectF& guard, Make make);
  // The next paint begins: of a part of the view for a repetition's step,
  // or another.
  void nextPaint(bool step);
  void clear();
  std::size_t bytes() const { return bytes_[0] + bytes_[1]; }
  // A key's hash, from its bits.
  static std::uint64_t hashOf(std::span<const double> key);

 private:
  // The shapes that stay, and those kept along a travel, each within
  // bounds of their own: neither makes the other's room.
  enum Pool : std::uint8_t { Staying, Travelling };
  struct Entry {
    std::uint64_t hash = 0;
    std::vector<double> key;
    // The runs, their rows' starts and their shares one after the other,
    // in one block: one allocation a shape, and what a blend reads lies
    // together.
    std::unique_ptr<std::byte[]> block;
    std::size_t bytes = 0;
    RunsView runs;
    std::uint64_t used = 0;
    int asker = -1;  // the first to ask for it in the paint it was last used
    Pool pool = Staying;
  };
  struct Seen {
    std::uint64_t paint;
    int asker;
  };
  RunsView* find(std::uint64_t hash, std::span<const double> key, int asker);
  // Keeps a copy of `made` in the entry's block.
  void keep(Entry& e, const CoverageRuns& made);
  // Whether it was asked for in this paint or the last; it is now.
  bool seen(std::uint64_t hash, int asker);
  // Whether a shape not kept is one of the few small ones of a
  // repetition's step, kept along its travel.
  bool moves(const QRectF& bounds, const QRectF& guard);
  Entry& add(std::uint64_t hash, std::span<const double> key, int asker, Pool pool);
  // An object whose shape another drew again in the same paint.
  void sharedBy(int asker);
  bool sharedLast(int asker) const;

  std::vector<Entry> entries_;
  QHash<std::uint64_t, qsizetype> index_;
  QHash<std::uint64_t, Seen> seen_;
  std::size_t bytes_[2] = {0, 0};  // of the runs kept, by pool
  std::size_t count_[2] = {0, 0};
  std::uint64_t paint_ = 1;
  bool step_ = false;
  int movedNow_ = 0;  // small shapes kept at their first ask in this paint
  std::vector<int> shared_, sharedLast_;
  CoverageRuns made_;  // the last shape made, in room kept
  bool foundLast_ = false;
};

template <typename Bounds, typename Make>
const RunsView* ShapeCache::get(std::span<const double> key, int asker, Bounds bounds, const QRectF& guard, Make make) {
  const std::uint64_t h = hashOf(key);
  foundLast_ = true;
  if (const RunsView* r = find(h, key, asker)) return r;
  foundLast_ = false;
  const bool again = seen(h, asker) || sharedLast(asker);
  const bool travels = moves(bounds(), guard);
  if (!again && !travels) return nullptr;
  const Pool pool = travels ? Pool::Travelling : Pool::Staying;
  Entry& e = add(h, key, asker, pool);
  // Made where the room stays from one shape to the next, then kept in
  // as much as it takes.
  make(made_);
  keep(e, made_);
  return &e.runs;
}

template <typename Bounds, typename Make>
const RunsView* ShapeCache::keepAlong(std::span<const double> key, int asker, Bounds bounds, const QRectF& guard,
                                      Make make) {
  if (!moves(bounds(), guard)) return nullptr;
  // Made before room is found: what `make` reads may be kept in it.
  make(made_);
  Entry& e = add(hashOf(key), key, asker, Pool::Travelling);
  keep(e, made_);
  return &e.runs;
}

// The pixels of a repetition's steps, kept to be shown again when a step
// comes back to the same picture: an animation that takes its pieces to
// and fro paints the same steps at each of its travels. What a step paints
// is given by its key: the region's rectangles, how its pixels are laid
// out, and every drawn object's style, what is drawn of it and its value.
// With the same key to the last bit, clearing the region and drawing gives
// the same pixels again, so they are copied instead. A picture is kept
// the second time its key is painted (a repetition that goes one way
// only, or a travel seen once, costs nothing more), as runs of one colour
// and stretches of pixels of their own, row by row; within a bound of
// memory, past which no more are kept until the view changes (at each
// travel a cycle's pictures come in the same order: one made room for
// would only push out another of the same cycle).
class FrameMemo {
 public:
  // A picture's key, with its hash (ShapeCache::hashOf), worked out once a
  // paint.
  struct Key {
    std::span<const double> bits;
    std::uint64_t hash = 0;
  };
  // Shows the picture kept for `key` in the rectangles, if one is.
  bool show(const PixelTarget& target, std::span<const QRect> rects, const Key& key);
  // Keeps the picture the rectangles hold now, painted for `key`, if a
  // step painted for it before.
  void keep(const PixelTarget& target, std::span<const QRect> rects, const Key& key);
  void clear();
  std::size_t bytes() const { return bytes_; }
  // How many steps were shown from what was kept (a test looks).
  long shown() const { return shown_; }

 private:
  struct Picture {
    // In one block: the key, the pixels' words, then the lengths.
    std::unique_ptr<std::byte[]> block;
    std::size_t keys = 0, pixels = 0;
  };
  std::vector<Picture> pictures_;
  QHash<std::uint64_t, qsizetype> index_;
  QSet<std::uint64_t> seen_;  // the keys' hashes painted once
  // A picture being kept, in room for as many as its pixels.
  std::unique_ptr<std::uint16_t[]> lengths_;
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t room_ = 0;
  std::size_t bytes_ = 0;
  long shown_ = 0;
};

// What the backend reuses from one call to the next, so that a paint
// allocates nothing once the figure has been painted once.
struct PaintScratch {
  const QPen& pen(Rgb colour, double width);
  const QBrush& brush(Rgb colour);
  // A thick mark's rim: its colour, darker.
  Rgb rim(Rgb colour);
  std::vector<QLineF> lines;
  QPolygonF polygon, devicePolygon;
  std::vector<double> shapeKey;  // of the shape given the rasterizer last
  MarkSprites marks;
  std::vector<QRectF> bands;     // of the messages to come
  std::vector<QPointF> origins;  // of a message's lines

 private:
  struct PenEntry {
    Rgb colour;
    double width;
    QPen pen;
  };
  struct BrushEntry {
    Rgb colour;
    QBrush brush;
  };
  std::vector<PenEntry> pens_;
  std::vector<BrushEntry> brushes_;
  std::vector<std::pair<Rgb, Rgb>> rims_;
};

// Where the rasterizer writes a drawing area: the pixels, the rectangles of
// them to paint (the drawing's device pixels, from its top left corner),
// and how the area's coordinates map to them.
struct RasterOut {
  Rasterizer* rasterizer = nullptr;
  ShapeCache* shapes = nullptr;  // where shapes that stay are kept, if anywhere
  PixelTarget target;
  std::span<const QRect> rects;
  QPointF topLeft;   // of the area, in the painter's coordinates
  double scale = 1;  // device pixels per pixel of the area
};

// The image a painter paints into, when the rasterizer may write its pixels
// itself: a 32-bit image, mapped to the area by a scale alone and whole
// device pixels; `area` given in the painter's coordinates. The rectangles
// are those of `out.rects` it may paint: the painter's system clip (a
// paint event's region) within the area, or all of the area.
struct DirectImage {
  RasterOut out;
  QSize device;    // the area's size in device pixels
  int format = 0;  // of the image's pixels
  QPointF at;      // where the area starts in them, to the fraction of a pixel
};
bool directImage(QPainter& qp, const QRectF& area, std::vector<QRect>& rects, DirectImage& direct);

class QtPainter final : public Painter {
 public:
  // Draws with `qp`; without one, only measures (see measureInto). `unit`
  // scales pens, marks and text with the size of the drawing area;
  // `background` is the figure's, which a message's halo takes. The
  // painter is given the names' font, unless it has it already, when a
  // first name is written.
  QtPainter(QPainter* qp, const View& view, double unit, Rgb background, LabelCache& labels, PaintScratch& scratch,
            bool hasFont = false);

  // Each call widens the extent, in pixels, of the object announced last.
  void measureInto(std::vector<QRectF>* extents) { measures_ = extents; }
  // Takes only the objects whose flag is set.
  void takeOnly(const std::vector<char>* flags) { only_ = flags; }
  // Takes only the objects whose extent meets the region.
  void skipOutside(const QRegion* region, const std::vector<QRectF>* extents) {
    region_ = region;
    extents_ = extents;
  }
  // Draws the parts a plan holds of each object; with `decide`, decides
  // them first for the objects taken, from what the plan has left, and
  // notes them there. A painter given no plan decides for its one paint.
  void follow(PaintPlan* plan, bool decide) {
    plan_ = plan;
    deciding_ = decide;
  }
  // Device pixels a pixel, for the estimates of a painter that only
  // measures (one that draws takes its device's).
  void setDensity(double dpr) { dpr_ = dpr; }
  // Fills shapes with the rasterizer, there; names stay the painter's.
  void rasterInto(const RasterOut* out) { raster_ = out; }

  bool object(int index) override;
  void polygon(std::span<const Vec2> corners, Rgb colour, bool filled, bool thick) override;
  void segment(Vec2 a, Vec2 b, Rgb colour, bool thick) override;
  void line(Vec2 a, Vec2 b, Rgb colour, bool thick) override;
  void axes(Rgb colour) override;
  void mark(Vec2 at, Rgb colour, Mark mark) override;
  void label(Vec2 at, const QString& text, Rgb colour, NamePlace place) override;
  void message(Vec2 at, const QString& text, Rgb colour, NamePlace place) override;
  void reserve(int index, Vec2 at, const QString& text, NamePlace place) override;

  // Where a name or a message stands, in pixels: the box of its text (its
  // advance by the font's ascent and descent), and the band a message
  // reserves, which holds its halo and which a repaint of it must cover.
  QRectF textBox(Vec2 at, const QString& text, NamePlace place);
  QRectF messageBand(Vec2 at, const QString& text, NamePlace place);
  // The lines a message is written on beside its point, wrapped to the
  // room the area leaves on its side, and the baseline's start of each:
  // a one-line message stands where a name would; the lines of a longer
  // one are placed as it would be, stacked above a place above the point,
  // below one below it, around one beside it.
  QStringList messageLines(Vec2 at, const QString& text, NamePlace place, std::vector<QPointF>* origins);

 private:
  // Strokes a closed outline (an open one of two points) if the shapes'
  // share allows it, or as decided already.
  void edges(const QPolygonF& poly, Rgb colour, bool thick, bool decided = false);
  double outlineCost(const QPolygonF& poly, double width) const;
  double messageCost(const QString& text) const;
  // The rasterizer's: a shape (from its runs when it is kept), and lines of
  // a pen `width` wide with square caps, filled with a colour.
  template <typename Whole, typename Part>
  void rasterShape(Rgb colour, Rasterizer::Rule rule, Whole whole, Part part);
  // A filled polygon's fill and its outline in the same colour, blended as
  // one shape when kept so along a travel; false when not kept (the two
  // are then drawn one after the other, which gives the same pixels).
  bool fillAndOutline(const QPolygonF& poly, Rgb colour, double width);
  // Keeps them as one shape along a travel, from the runs each was
  // blended from.
  void keepFillAndOutline(const QPolygonF& poly, double width, const RunsView& fill, const RunsView& outline);
  std::span<const double> fillAndOutlineKey(const QPolygonF& poly, double width);
  void fillPolygon(const QPolygonF& poly, Rgb colour);
  void rasterLines(std::span<const QLineF> lines, double width, Rgb colour);
  QPointF device(QPointF p) const { return (p - raster_->topLeft) * raster_->scale; }
  // The baseline's start of a text placed beside a point.
  QPointF textOrigin(Vec2 at, const QString& text, NamePlace place);
  void text(QPointF origin, const QString& text, Rgb colour);
  // One line of a message: its letters over a halo of the background.
  void messageLine(QPointF origin, const QString& line, Rgb colour);
  void cover(const QRectF& r);
  // Whether a part of the object announced last is drawn: as the plan says,
  // or decided now, `cost` taken from its share when what is left covers it
  // (always, measuring a text alone).
  bool takes(std::uint8_t part, double PaintBudget::*share, double cost);
  // Whether that is decided now: a cost is needed only then.
  bool deciding() const;
  // The estimated cost of filling the polygon of these device pixels.
  double fillCost(const QPolygonF& device, const QRectF& bounds) const;

  QPainter* qp_;
  // The runs the rasterizer's last shape was blended from, when they were
  // kept from an earlier paint.
  std::optional<RunsView> keptLast_;
  PaintPlan ownPlan_;  // when no view's plan is given: this paint's own
  PaintPlan* plan_ = nullptr;
  bool deciding_ = false;
  double dpr_ = 1;
  QRectF clip_;  // the area drawn into, in pixels
  const View& view_;
  double unit_;
  Rgb background_;
  LabelCache& labels_;
  PaintScratch& scratch_;
  std::vector<QRectF>* measures_ = nullptr;
  const std::vector<char>* only_ = nullptr;
  const QRegion* region_ = nullptr;
  const std::vector<QRectF>* extents_ = nullptr;
  const RasterOut* raster_ = nullptr;
  int current_ = -1;
  bool glyphs_ = false;
  bool fontSet_ = false;
};

// The size factor of a drawing area: 1 for an area 540 pixels high.
double drawingUnit(const QRectF& area);
// The font of the names and messages in an area: the sans-serif face the
// program carries, whatever the desktop's, at a size that follows the area.
QFont labelFont(const QRectF& area);
// How far a message's halo reaches from its letters, in pixels of an area.
double messageHaloWidth(const QRectF& area);
// Where a text beside a point stands in an area, and the band a message
// reserves (its halo lies within).
QRectF textBox(const View& view, Vec2 at, const QString& text, NamePlace place);
QRectF messageBand(const View& view, Vec2 at, const QString& text, NamePlace place);
// The lines a message is written on in an area (see QtPainter::messageLines).
QStringList messageLines(const View& view, Vec2 at, const QString& text, NamePlace place);

class FigureRenderer {
 public:
  // Paints the figure as a view shows it into the painter of a paint event
  // on a widget of `size`: all of it, or, with a region, only what lies
  // there after a change, which is then pixel for pixel what painting all
  // of it gives. Returns the painter to draw over the figure with; finish()
  // then puts the picture on the screen.
  //
  // Where the widget's pixels are an image of 32-bit pixels, as a window's
  // on the screen are, the figure is painted into them directly, only in
  // the paint event's region: each shape that reaches into it is filled
  // there, by the rasterizer, whose pixels do not depend on the part
  // painted; names are drawn by Qt, clipped to the region, which changes
  // no glyph's pixels. Elsewhere it is painted into an image of its own at
  // the device's density, the region's pixels copied from it.
  // `step`: the change painted is a repetition's step; one that paints what
  // an earlier step painted, to the last bit, is copied from its picture
  // (FrameMemo).
  QPainter& paint(QPainter& qp, QSize size, const Figure& figure, const WorldRect& world, Rgb background,
                  const QRegion* region = nullptr, bool step = false);
  void finish(QPainter& qp);

  // After `objects` changed value: appends to `out` the rectangles where
  // they were drawn and where they are drawn now, names and marks included,
  // and, when a message comes, goes or moves, where the names it moves
  // were and are now.
  // False when this view of the figure was never rendered (a new figure, a
  // new size or world): then all of it is to be rendered.
  bool damage(QSize size, const Figure& figure, const WorldRect& world, std::span<const int> objects,
              std::vector<QRect>& out);

  // A rectangle of the view, in whole pixels, that covers an extent.
  QRect pixels(const QRectF& extent) const;

  // Forgets where the objects lie: the next paint draws everything.
  void invalidate() { valid_ = false; }
  // What the view draws of each object (a test looks).
  const PaintPlan& plan() const { return plan_; }
  // The steps' pictures kept (a test looks).
  const FrameMemo& pictures() const { return pictures_; }

 private:
  bool current(const QRectF& area, const Figure& figure, const WorldRect& world, const QFont& font) const;
  // The font of an area of this size, and the objects' extents measured
  // when the view is not the one measured last (then no region is known).
  void prepare(const QRectF& area, const Figure& figure, const WorldRect& world, Rgb background, double density,
               const QRegion*& region);
  QPainter& paintLayer(QPainter& qp, QSize size, const Figure& figure, const WorldRect& world, Rgb background,
                       const QRegion* region, bool step);
  // The key of the picture a step paints into `out`'s rectangles, of an
  // image of that format, the area starting at `at` in its pixels.
  FrameMemo::Key pictureKey(const Figure& figure, Rgb background, const RasterOut& out, int format, QPointF at);

  bool valid_ = false;
  QRectF area_;
  WorldRect world_;
  const Figure* figure_ = nullptr;
  std::vector<QRectF> extents_;  // in pixels, a null rectangle for what is not drawn
  std::vector<char> flags_;
  std::vector<int> measured_;
  std::vector<QRectF> before_;
  PaintPlan plan_;
  double density_ = 1;  // of the last paint: what the estimates count in
  LabelCache labels_;
  PaintScratch scratch_;
  Rasterizer rasterizer_;
  ShapeCache shapes_;
  FrameMemo pictures_;
  std::vector<double> pictureKey_;
  std::vector<QRect> rects_;
  QFont labelFont_;
  double fontHeight_ = -1;  // of the area the names' font was chosen for
  // Only where the widget's pixels are not an image the rasterizer can
  // write: the figure's own image, and its painter, open from one paint to
  // the next (setting a painter up allocates, a step must not).
  QImage layer_;
  QPainter painter_;
  bool painterHasFont_ = false;
  bool direct_ = false;
};

// Paints a whole figure into `area` of a painter: background, then the
// figure (what an export or a test picture takes).
void paintFigure(QPainter& qp, const QRectF& area, const Figure& figure, const WorldRect& world, Rgb background);

}  // namespace lv::component
