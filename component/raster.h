// Anti-aliased fills of polygons into 32-bit pixels, each pixel covered by
// the exact area the shape has inside it, counted in whole 256ths of a
// pixel with integers alone, and painted only inside given rectangles.
//
// A pixel's value depends on the shape and on what the pixel held before,
// never on which rectangles are painted: where an edge crosses a row, and
// where it crosses a column within that row, come from the edge's own ends
// by exact integer division, so a rectangle starts the sum of a row where
// it likes and finds the same numbers. A part of a picture painted again
// is, pixel for pixel, the picture painted whole, and costs what that part
// costs: rows and columns outside the rectangles are not visited, but for
// the area of edges left of them, which is added up per row without
// walking their pixels.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <span>
#include <vector>

namespace lv::component {

// Where the pixels go: a 32-bit image, opaque (0xffRRGGBB) or with
// premultiplied alpha, and where in it the drawing's pixel (0, 0) lies.
struct PixelTarget {
  std::uint8_t* image = nullptr;  // its first pixel
  std::int64_t stride = 0;        // bytes from one row to the next
  QPoint origin;                  // the drawing's pixel (0, 0) in the image
  QRect bounds;                   // the drawing's pixels that may be written, within the image

  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(image + (std::int64_t(y) + origin.y()) * stride) + origin.x();
  }
};

// A run of pixels of a row of a shape: one share throughout, or a share a
// pixel. Places and lengths are the guard's, within 16000 pixels of the
// origin, so that they fit 16 bits each.
struct CoverageRun {
  std::int16_t x;
  std::uint16_t length;
  std::int32_t share;  // minus the share of every pixel, or where the run's own shares start
};

// Where a shape's runs lie, row by row, wherever they are kept.
struct RunsView {
  int top = 0;  // the first row
  int rows = 0;
  const std::uint32_t* rowAt = nullptr;  // each row's first run, then the end of the last
  const CoverageRun* runs = nullptr;
  const std::uint8_t* shares = nullptr;
};

// A shape's shares as the rasterizer gives them, kept row by row.
struct CoverageRuns {
  using Run = CoverageRun;
  int top = 0;                       // the first row
  std::vector<std::uint32_t> rowAt;  // each row's first run, then the end of the last
  std::vector<Run> runs;
  std::vector<std::uint8_t> shares;
  RunsView view() const {
    return {top, rowAt.empty() ? 0 : static_cast<int>(rowAt.size()) - 1, rowAt.data(), runs.data(), shares.data()};
  }
};

// A pixel of a band of rows being summed (raster.cpp): 32 bits each, added
// modulo 2^32, which gives every pixel its exact share while fewer than
// 16384 layers of a shape cover it.
struct CoverCell {
  std::uint32_t area;   // twice the area right of the edges within it, signed
  std::uint32_t cover;  // the height of edge within it, signed
};

class Rasterizer {
 public:
  enum class Rule : std::uint8_t { OddEven, NonZero };

  // The drawing's pixels, with a margin: what a shape has beyond it is cut
  // off exactly along it, which changes no pixel inside, and keeps the
  // integers small whatever the coordinates (the guard itself is kept
  // within 32000 pixels of the origin).
  void setGuard(const QRectF& guard) { guard_ = guard & QRectF(-16000, -16000, 32000, 32000); }
  const QRectF& guard() const { return guard_; }

  // A new shape, empty.
  void begin();
  // A closed contour of the shape, in the drawing's pixels.
  void addPolygon(std::span<const QPointF> corners);
  // The rectangle a line from a to b covers, drawn `halfWidth` either side
  // and as far beyond its ends (a square cap); nothing for a zero length.
  // Rectangles of one shape join (fill them with Rule::NonZero).
  void addLine(QPointF a, QPointF b, double halfWidth);
  // A circle as a polygon whose sides stay within a twentieth of a pixel
  // of it; `inward` turns it the other way round, to cut a hole in a shape
  // filled with Rule::NonZero.
  void addCircle(QPointF centre, double radius, bool inward = false);
  bool empty() const { return edges_.empty(); }

  // Fills the shape with an opaque colour (0xffRRGGBB) over what the pixels
  // hold, inside `rects` (the drawing's pixels, clipped to the target's
  // bounds; rectangles that do not overlap, as a QRegion's).
  void fill(const PixelTarget& target, std::span<const QRect> rects, std::uint32_t colour, Rule rule);
  // Paints every pixel of `rects` with an opaque colour.
  static void clear(const PixelTarget& target, std::span<const QRect> rects, std::uint32_t colour);

  // The shares fill() would blend the pixels of `box` with, 0 to 255, into
  // `mask`: a byte a pixel, `stride` bytes a row, the first for the top
  // left corner of `box`.
  void coverage(std::uint8_t* mask, int stride, const QRect& box, Rule rule);
  // Blends a colour over the pixels of `box` by such a mask, inside
  // `rects`: what fill() gives for the shape the mask was made of.
  // The shares of all of the shape within the guard, kept as runs; and a
  // colour blended by them inside `rects`, which is what fill() gives.
  void runs(CoverageRuns& out, Rule rule);
  static void blend(const PixelTarget& target, std::span<const QRect> rects, const RunsView& in, std::uint32_t colour);
  static void blend(const PixelTarget& target, std::span<const QRect> rects, const CoverageRuns& in,
                    std::uint32_t colour) {
    blend(target, rects, in.view(), colour);
  }
  static void blend(const PixelTarget& target, std::span<const QRect> rects, const std::uint8_t* mask, int stride,
                    const QRect& box, std::uint32_t colour);

  // Two shapes blended in one colour one after the other, as one shape
  // whose runs of partial shares give each pixel the first shape's share
  // and then the second's: `length` shares of the first from `share`, then
  // as many of the second. A run of one share stands where one of the two
  // leaves the pixel as it was, or either covers it whole, which is what
  // the two blends give there. blendTwice() gives, pixel for pixel, what
  // blend() gives with `first` and then with `second`.
  void twice(CoverageRuns& out, const RunsView& first, const RunsView& second);
  static void blendTwice(const PixelTarget& target, std::span<const QRect> rects, const RunsView& in,
                         std::uint32_t colour);
  // Two masks of `box` blended one after the other, each in its colour:
  // what two blend()s give, each pixel read and written once.
  static void blendTwice(const PixelTarget& target, std::span<const QRect> rects, const std::uint8_t* first,
                         const std::uint8_t* second, int stride, const QRect& box, std::uint32_t firstColour,
                         std::uint32_t secondColour);

 private:
  // In 256ths of a pixel, going down (y0 < y1); `dir` is +1 when the
  // contour went down along it, -1 when it went up.
  struct Edge {
    std::int64_t x0, y0, x1, y1;
    std::int64_t xmin, xmax;
    int dir;
  };
  struct Contour {
    std::size_t first, end;  // its edges
    QRect pixels;            // the pixels it may touch
  };
  // Where an edge crosses the next row boundary: x0 + q, with the rest of
  // the division kept, so that the next one comes by addition.
  struct Walk {
    const Edge* edge;
    int row, last;      // the next row to take, and its last
    std::int64_t xTop;  // where it enters that row from above
    std::int64_t q, rem, stepQ, stepRem;
    bool full;  // crosses the rectangle's columns, or only adds up left of it
  };
  void fillRect(const PixelTarget& target, const QRect& rect, std::uint32_t colour, Rule rule);

  QRectF guard_{-16000, -16000, 32000, 32000};
  std::vector<Edge> edges_;
  std::vector<Contour> contours_;
  std::vector<QPointF> clipped_, scratch_, circle_;
  // The corners of circles of radius 1 by their number of sides, the few
  // used last: a mark's disc and its rim's two edges have three.
  struct UnitCircle {
    int sides = 0;
    std::vector<QPointF> corners;
  };
  UnitCircle unitCircles_[4];
  int nextUnitCircle_ = 0;
  std::vector<Walk> walks_;
  // What twice() makes a row from: where the runs start and end, and the
  // shares of the run being made.
  std::vector<int> twiceCuts_;
  std::vector<std::uint8_t> twicePairs_[2];
  // The band of rows being summed (raster.cpp): its cells, a bit for each
  // one an edge touched, the cover left of the rectangle in each row.
  std::vector<CoverCell> cells_;
  std::vector<std::uint64_t> touched_;
  std::vector<std::int64_t> carry_;
  std::uint8_t* mask_ = nullptr;  // where coverage() writes
  CoverageRuns* runs_ = nullptr;  // where runs() writes
  int maskStride_ = 0;
  QPoint maskAt_;
};

// The pixels of `rects` packed, row by row: runs of one colour and, between
// them, stretches of pixels of their own. Each has its length in
// `lengths`, times two, plus one for a run; and in `pixels` a run's colour,
// a stretch's pixels. A run is made from three pixels. Both have room for
// as many as the rectangles have pixels; how many of each were written is
// returned.
struct Packed {
  std::size_t lengths = 0, pixels = 0;
};
Packed packPixels(const PixelTarget& target, std::span<const QRect> rects, std::uint16_t* lengths,
                  std::uint32_t* pixels);
// Puts the pixels packPixels() gave back into the same rectangles. Up to
// three pixels' words after the last stretch's may be read.
void unpackPixels(const PixelTarget& target, std::span<const QRect> rects, const std::uint16_t* lengths,
                  const std::uint32_t* pixels);

// A halo of `reach` pixels round the pixels `ink` marks (a byte a pixel,
// not zero where inked, `width` a row, `height` rows): into `share`, for
// each pixel, 255 times how much of it the halo covers, which is whole
// within the reach of an inked pixel's centre and fades over the half
// pixel either side of it: clamp(reach + 0.5 - distance, 0, 1), rounded.
void haloShares(const std::uint8_t* ink, int width, int height, double reach, std::uint8_t* share);

}  // namespace lv::component
