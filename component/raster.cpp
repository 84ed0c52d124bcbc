#include "component/raster.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lv::component {

namespace {

constexpr std::int64_t kOne = 256;  // a pixel, in the units of the edges
constexpr int kBand = 16;           // rows summed at once
constexpr int kShortStretch = 16;   // pixels of one share kept a share a pixel

// The quotient rounded down, for a positive divisor.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

std::int64_t fixed(double v) { return std::llround(v * double(kOne)); }

// Where a piece of edge within one row, from (xa, ya) and `dx` across for
// `dy` down, crosses a column `across` from xa: both ends lie within the
// guard, so that the product fits 32 bits (the guard's width, 2^22, by a
// row's height, 2^8).
std::int64_t crossing(std::int64_t ya, std::int64_t across, std::int64_t dy, std::int64_t dx) {
  return ya + static_cast<std::uint32_t>(across * dy) / static_cast<std::uint32_t>(dx);
}

// x·a + y·(255 − a), divided by 255 and rounded, for each of the four
// bytes at once, two at a time.
std::uint32_t interpolate255(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b) {
  std::uint32_t t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}

// The share of a pixel covered, 0 to 255, from twice its area (in 256ths
// squared) inside the shape, counted with signs.
int coverage(std::int64_t twiceArea, Rasterizer::Rule rule) {
  std::int64_t c = (twiceArea < 0 ? -twiceArea : twiceArea) >> 9;
  if (rule == Rasterizer::Rule::OddEven) {
    c &= 511;
    if (c > 256) c = 512 - c;
  }
  return c >= 255 ? 255 : static_cast<int>(c);
}

#if defined(__SSE2__)
// interpolate255 of four pixels at once, the shares of each in the 16-bit
// lanes of its channels (two pixels a register): the same sums, in lanes
// as wide as the fields the scalar one keeps them in, so the same bytes.
inline __m128i interpolate255x4(__m128i colourLo, __m128i pixels, __m128i aLo, __m128i aHi) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(0x80);
  const auto mix = [&](__m128i y, __m128i a) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(colourLo, a), _mm_mullo_epi16(y, _mm_sub_epi16(full, a)));
    t = _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half);
    return _mm_srli_epi16(t, 8);
  };
  return _mm_packus_epi16(mix(_mm_unpacklo_epi8(pixels, zero), aLo), mix(_mm_unpackhi_epi8(pixels, zero), aHi));
}
#endif

// Blends a colour over n pixels, each by its own share, 0 to 255: a share
// of 0 leaves the pixel, one of 255 gives the colour, as interpolate255
// does. `room` pixels after the n may be read and written back as they
// are: the last few pixels then go four at a time too, those beyond the n
// with a share of 0, which gives each its own value again.
[[gnu::always_inline]] inline void blendShares(std::uint32_t* px, const std::uint8_t* share, int n,
                                               std::uint32_t colour, int room) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourLo = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  const auto four = [&](std::uint32_t shares) {
    if (shares == 0) return;
    if (shares == 0xffffffffu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), _mm_set1_epi32(static_cast<int>(colour)));
      return;
    }
    // Each pixel's share in the four lanes of its channels.
    const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(shares)), zero);
    const __m128i a32 = _mm_unpacklo_epi16(a16, a16);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x),
                     interpolate255x4(colourLo, p, _mm_unpacklo_epi32(a32, a32), _mm_unpackhi_epi32(a32, a32)));
  };
  for (; x + 4 <= n; x += 4) {
    std::uint32_t shares;
    std::memcpy(&shares, share + x, 4);
    four(shares);
  }
  if (x < n && x + 4 <= n + room) {
    const int left = n - x;
    std::uint32_t shares = share[x];
    if (left > 1) shares |= std::uint32_t(share[x + 1]) << 8;
    if (left > 2) shares |= std::uint32_t(share[x + 2]) << 16;
    four(shares);
    return;
  }
#endif
  for (; x < n; ++x) {
    const int a = share[x];
    if (a == 255)
      px[x] = colour;
    else if (a > 0)
      px[x] = interpolate255(colour, static_cast<std::uint32_t>(a), px[x], static_cast<std::uint32_t>(255 - a));
  }
}

// Blends a first colour over n pixels by a share each and then a second
// colour by a second share each, as two blendShares() would, reading and
// writing each pixel once.
[[gnu::always_inline]] inline void blendSharesTwice(std::uint32_t* px, const std::uint8_t* first,
                                                    const std::uint8_t* second, int n, std::uint32_t firstColour,
                                                    std::uint32_t secondColour, int room) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i firstLo = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(firstColour)), zero);
  const __m128i secondLo = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(secondColour)), zero);
  const auto lanes = [&](std::uint32_t shares, __m128i& lo, __m128i& hi) {
    const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(shares)), zero);
    const __m128i a32 = _mm_unpacklo_epi16(a16, a16);
    lo = _mm_unpacklo_epi32(a32, a32);
    hi = _mm_unpackhi_epi32(a32, a32);
  };
  const auto four = [&](std::uint32_t a, std::uint32_t b) {
    if ((a | b) == 0) return;
    if (b == 0xffffffffu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), _mm_set1_epi32(static_cast<int>(secondColour)));
      return;
    }
    __m128i p = a == 0xffffffffu ? _mm_set1_epi32(static_cast<int>(firstColour))
                                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
    __m128i lo, hi;
    if (a && a != 0xffffffffu) {
      lanes(a, lo, hi);
      p = interpolate255x4(firstLo, p, lo, hi);
    }
    if (b) {
      lanes(b, lo, hi);
      p = interpolate255x4(secondLo, p, lo, hi);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), p);
  };
  for (; x + 4 <= n; x += 4) {
    std::uint32_t a, b;
    std::memcpy(&a, first + x, 4);
    std::memcpy(&b, second + x, 4);
    four(a, b);
  }
  if (x < n && x + 4 <= n + room) {
    const int left = n - x;
    std::uint32_t a = first[x], b = second[x];
    if (left > 1) {
      a |= std::uint32_t(first[x + 1]) << 8;
      b |= std::uint32_t(second[x + 1]) << 8;
    }
    if (left > 2) {
      a |= std::uint32_t(first[x + 2]) << 16;
      b |= std::uint32_t(second[x + 2]) << 16;
    }
    four(a, b);
    return;
  }
#endif
  for (; x < n; ++x) {
    const std::pair<const std::uint8_t*, std::uint32_t> both[] = {{first, firstColour}, {second, secondColour}};
    for (const auto& [share, colour] : both) {
      const int a = share[x];
      if (a == 255)
        px[x] = colour;
      else if (a > 0)
        px[x] = interpolate255(colour, static_cast<std::uint32_t>(a), px[x], static_cast<std::uint32_t>(255 - a));
    }
  }
}

void span(std::uint32_t* px, int from, int to, int a, std::uint32_t colour) {
  if (a == 0 || from >= to) return;
  if (a == 255) {
    std::fill(px + from, px + to, colour);
    return;
  }
  const auto keep = static_cast<std::uint32_t>(255 - a);
  int x = from;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourLo = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  const __m128i share = _mm_set1_epi16(static_cast<short>(a));
  for (; x + 4 <= to; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), interpolate255x4(colourLo, p, share, share));
  }
#endif
  for (; x < to; ++x) px[x] = interpolate255(colour, static_cast<std::uint32_t>(a), px[x], keep);
}

// Cuts a closed polygon to the inside of one side of a rectangle
// (Sutherland and Hodgman).
template <typename Inside, typename Cross>
void cutBy(const std::vector<QPointF>& in, std::vector<QPointF>& out, Inside inside, Cross cross) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = in[i];
    const QPointF& b = in[(i + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) out.push_back(cross(a, b));
  }
}

}  // namespace

void Rasterizer::begin() {
  edges_.clear();
  contours_.clear();
}

void Rasterizer::addPolygon(std::span<const QPointF> corners) {
  if (corners.size() < 3) return;
  clipped_.assign(corners.begin(), corners.end());
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const QPointF& p : clipped_) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
  }
  const QRectF& g = guard_;
  if (x1 < g.left() || x0 > g.right() || y1 < g.top() || y0 > g.bottom()) return;
  // Cut exactly along the guard, far outside any pixel drawn: the part of
  // the shape that is left covers every pixel inside as the whole did.
  if (x0 < g.left() || x1 > g.right() || y0 < g.top() || y1 > g.bottom()) {
    auto atX = [](QPointF a, QPointF b, double x) {
      return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
    };
    auto atY = [](QPointF a, QPointF b, double y) {
      return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    };
    const double l = g.left(), r = g.right(), t = g.top(), b = g.bottom();
    cutBy(
        clipped_, scratch_, [l](QPointF p) { return p.x() >= l; }, [&](QPointF p, QPointF q) { return atX(p, q, l); });
    cutBy(
        scratch_, clipped_, [r](QPointF p) { return p.x() <= r; }, [&](QPointF p, QPointF q) { return atX(p, q, r); });
    cutBy(
        clipped_, scratch_, [t](QPointF p) { return p.y() >= t; }, [&](QPointF p, QPointF q) { return atY(p, q, t); });
    cutBy(
        scratch_, clipped_, [b](QPointF p) { return p.y() <= b; }, [&](QPointF p, QPointF q) { return atY(p, q, b); });
    if (clipped_.size() < 3) return;
  }
  Contour c{edges_.size(), edges_.size(), QRect()};
  std::int64_t minX = LLONG_MAX, minY = LLONG_MAX, maxX = LLONG_MIN, maxY = LLONG_MIN;
  const std::size_t n = clipped_.size();
  std::int64_t px = fixed(clipped_[n - 1].x()), py = fixed(clipped_[n - 1].y());
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t x = fixed(clipped_[i].x()), y = fixed(clipped_[i].y());
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    // A level edge changes no pixel's cover.
    if (y != py) {
      Edge e = y > py ? Edge{px, py, x, y, 0, 0, 1} : Edge{x, y, px, py, 0, 0, -1};
      e.xmin = std::min(e.x0, e.x1);
      e.xmax = std::max(e.x0, e.x1);
      edges_.push_back(e);
    }
    px = x;
    py = y;
  }
  c.end = edges_.size();
  if (c.end == c.first) return;
  c.pixels = QRect(QPoint(static_cast<int>(floorDiv(minX, kOne)), static_cast<int>(floorDiv(minY, kOne))),
                   QPoint(static_cast<int>(floorDiv(maxX, kOne)), static_cast<int>(floorDiv(maxY, kOne))));
  contours_.push_back(c);
}

void Rasterizer::addLine(QPointF a, QPointF b, double halfWidth) {
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  if (!(len > 0) || !(halfWidth > 0)) return;
  const QPointF e = d * (halfWidth / len);
  const QPointF n(-e.y(), e.x());
  // Every rectangle turns the same way round, so that those of one shape
  // add up where they meet.
  const QPointF q[4] = {a - e + n, b + e + n, b + e - n, a - e - n};
  addPolygon(q);
}

void Rasterizer::addCircle(QPointF centre, double radius, bool inward) {
  if (!(radius > 0)) return;
  constexpr double kTolerance = 0.05;
  const double half = radius > kTolerance ? std::acos(1 - kTolerance / radius) : std::numbers::pi / 4;
  const int sides = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / half)), 8, 1024);
  const UnitCircle* unit = nullptr;
  for (const UnitCircle& u : unitCircles_)
    if (u.sides == sides) unit = &u;
  if (!unit) {
    UnitCircle& u = unitCircles_[nextUnitCircle_];
    nextUnitCircle_ = (nextUnitCircle_ + 1) % static_cast<int>(std::size(unitCircles_));
    u.sides = sides;
    u.corners.clear();
    for (int k = 0; k < sides; ++k) {
      const double t = 2 * std::numbers::pi * k / sides;
      u.corners.emplace_back(std::cos(t), std::sin(t));
    }
    unit = &u;
  }
  const std::vector<QPointF>& corners = unit->corners;
  circle_.clear();
  for (int k = 0; k < sides; ++k) circle_.push_back(centre + radius * corners[inward ? (sides - k) % sides : k]);
  addPolygon(circle_);
}

void Rasterizer::clear(const PixelTarget& target, std::span<const QRect> rects, std::uint32_t colour) {
  for (const QRect& rect : rects) {
    const QRect r = rect & target.bounds;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      std::uint32_t* px = target.row(y);
      std::fill(px + r.left(), px + r.right() + 1, colour);
    }
  }
}

Packed packPixels(const PixelTarget& target, std::span<const QRect> rects, std::uint16_t* lengths,
                  std::uint32_t* pixels) {
  constexpr int kRunFrom = 3;
  // A row is taken a part at a time: a run no longer than a part, which
  // its length's 15 bits hold.
  constexpr int kPart = 4096;
  std::uint16_t* const firstLength = lengths;
  std::uint32_t* const firstPixel = pixels;
  // A bit for each pixel of the part whose colour is not its left
  // neighbour's, and one past its end.
  std::uint64_t starts[kPart / 64 + 1];
  for (const QRect& r : rects)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int left = r.left(); left <= r.right(); left += kPart) {
        const std::uint32_t* px = target.row(y) + left;
        const int n = std::min(kPart, r.right() + 1 - left);
        // Each word's bits made in a register, four pixels at a time.
        for (int from = 0; from < n; from += 64) {
          const int to = std::min(n, from + 64);
          std::uint64_t m = 0;
          int i = std::max(from, 1);  // pixel 0 starts the first run: its bit stays clear
          const auto one = [&] { m |= std::uint64_t(px[i] != px[i - 1]) << (i - from); };
          for (; i < to && ((i - from) & 3); ++i) one();
#if defined(__SSE2__)
          const auto same = [&](int at) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + at)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + at - 1)));
          };
          for (; i + 4 <= to; i += 4) {
            // Sixteen pixels of one colour, as most are, at one test.
            if (i + 16 <= to) {
              const __m128i all =
                  _mm_and_si128(_mm_and_si128(same(i), same(i + 4)), _mm_and_si128(same(i + 8), same(i + 12)));
              if (_mm_movemask_ps(_mm_castsi128_ps(all)) == 0xf) {
                i += 12;
                continue;
              }
            }
            m |= static_cast<std::uint64_t>(~_mm_movemask_ps(_mm_castsi128_ps(same(i))) & 0xf) << (i - from);
          }
#endif
          for (; i < to; ++i) one();
          starts[from >> 6] = m;
        }
        if ((n & 63) == 0) starts[n >> 6] = 0;
        starts[n >> 6] |= std::uint64_t(1) << (n & 63);
        // From each start to the next: a run, or pixels of a stretch.
        std::uint16_t* stretch = nullptr;  // the length of the stretch being made
        int x = 0;
        for (int w = 0; w <= n >> 6; ++w)
          for (std::uint64_t m = starts[w]; m; m &= m - 1) {
            const int e = w * 64 + __builtin_ctzll(m);
            const int length = e - x;
            if (length >= kRunFrom) {
              stretch = nullptr;
              *lengths++ = static_cast<std::uint16_t>(length << 1 | 1);
              *pixels++ = px[x];
            } else {
              if (!stretch) {
                stretch = lengths++;
                *stretch = 0;
              }
              *stretch = static_cast<std::uint16_t>(*stretch + (length << 1));
              for (int k = x; k < e; ++k) *pixels++ = px[k];
            }
            x = e;
          }
      }
  return {static_cast<std::size_t>(lengths - firstLength), static_cast<std::size_t>(pixels - firstPixel)};
}

void unpackPixels(const PixelTarget& target, std::span<const QRect> rects, const std::uint16_t* lengths,
                  const std::uint32_t* w) {
  for (const QRect& r : rects)
    for (int y = r.top(); y <= r.bottom(); ++y) {
      std::uint32_t* px = target.row(y) + r.left();
      std::uint32_t* const end = px + r.width();
#if defined(__SSE2__)
      // Four pixels at a time, the last few beyond a run or a stretch
      // written again by what comes next; beyond the row, the three pixels
      // there are put back as they were.
      if (r.right() + 3 <= target.bounds.right()) {
        std::uint32_t after[3];
        std::memcpy(after, end, sizeof after);
        while (px < end) {
          const std::uint32_t length = *lengths++;
          const std::uint32_t n = length >> 1;
          std::uint32_t i = 0;
          if (length & 1) {
            const __m128i four = _mm_set1_epi32(static_cast<int>(*w++));
            do {
              _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), four);
              i += 4;
            } while (i < n);
          } else {
            do {
              _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i)));
              i += 4;
            } while (i < n);
            w += n;
          }
          px += n;
        }
        std::memcpy(end, after, sizeof after);
        continue;
      }
#endif
      while (px < end) {
        const std::uint32_t length = *lengths++;
        const std::uint32_t n = length >> 1;
        if (length & 1) {
          std::fill_n(px, n, *w++);
        } else {
          std::copy_n(w, n, px);
          w += n;
        }
        px += n;
      }
    }
}

void Rasterizer::coverage(std::uint8_t* mask, int stride, const QRect& box, Rule rule) {
  for (int y = 0; y < box.height(); ++y)
    std::fill(mask + std::int64_t(y) * stride, mask + std::int64_t(y) * stride + box.width(), 0);
  if (contours_.empty() || box.isEmpty()) return;
  mask_ = mask;
  maskStride_ = stride;
  maskAt_ = box.topLeft();
  fillRect(PixelTarget{}, box, 0, rule);
  mask_ = nullptr;
}

void Rasterizer::runs(CoverageRuns& out, Rule rule) {
  out.runs.clear();
  out.shares.clear();
  out.rowAt.clear();
  out.top = 0;
  if (contours_.empty()) return;
  QRect box;
  for (const Contour& c : contours_) box |= c.pixels;
  box &= guard_.toAlignedRect();
  if (box.isEmpty()) return;
  out.top = box.top();
  constexpr std::uint32_t kNone = ~std::uint32_t(0);
  out.rowAt.assign(static_cast<std::size_t>(box.height()) + 1, kNone);
  runs_ = &out;
  fillRect(PixelTarget{}, box, 0, rule);
  runs_ = nullptr;
  // A row no edge reached has no runs: it starts where the next does.
  out.rowAt.back() = static_cast<std::uint32_t>(out.runs.size());
  for (std::size_t r = out.rowAt.size() - 1; r-- > 0;)
    if (out.rowAt[r] == kNone) out.rowAt[r] = out.rowAt[r + 1];
}

namespace {

// Blends a colour over a shape's runs inside `rects`, each cut to the
// rectangle: a run of one share by span(), one of shares of its own by
// `shares(px, run, x0, x1, room)`, `room` pixels after x1 that may be read
// and written back as they are.
template <typename Shares>
[[gnu::always_inline]] inline void blendRuns(const PixelTarget& target, std::span<const QRect> rects,
                                             const RunsView& in, std::uint32_t colour, Shares shares) {
  const int rows = in.rows;
  // Pixels up to the bounds' right may be read and written back as they are.
  const int room = target.bounds.right() + 1;
  // Held apart from `in`: the pixels' stores could be its own for all the
  // compiler knows, and it would read them again at every run.
  const std::uint32_t* rowAt = in.rowAt;
  const CoverageRun* runs = in.runs;
  const int top = in.top;
  for (const QRect& rect : rects) {
    const QRect r = rect & target.bounds;
    const int left = r.left(), right = r.right() + 1;
    const int from = std::max(r.top(), top), to = std::min(r.bottom() + 1, top + rows);
    for (int y = from; y < to; ++y) {
      std::uint32_t* px = target.row(y);
      const auto row = static_cast<std::size_t>(y - top);
      for (std::uint32_t k = rowAt[row], end = rowAt[row + 1]; k < end; ++k) {
        const CoverageRun run = runs[k];
        const int x0 = std::max<int>(run.x, left), x1 = std::min(run.x + run.length, right);
        if (x0 >= x1) continue;
        if (run.share < 0) {
          span(px, x0, x1, -run.share, colour);
          continue;
        }
        shares(px, run, x0, x1, room - x1);
      }
    }
  }
}

}  // namespace

void Rasterizer::blend(const PixelTarget& target, std::span<const QRect> rects, const RunsView& in,
                       std::uint32_t colour) {
  const std::uint8_t* shares = in.shares;
  blendRuns(target, rects, in, colour, [&](std::uint32_t* px, CoverageRun run, int x0, int x1, int room) {
    blendShares(px + x0, shares + run.share + (x0 - run.x), x1 - x0, colour, room);
  });
}

void Rasterizer::twice(CoverageRuns& out, const RunsView& first, const RunsView& second) {
  out.runs.clear();
  out.shares.clear();
  out.rowAt.clear();
  out.top = 0;
  const RunsView* both[2] = {&first, &second};
  int top = std::numeric_limits<int>::max(), end = std::numeric_limits<int>::min();
  for (const RunsView* v : both)
    if (v->rows > 0) {
      top = std::min(top, v->top);
      end = std::max(end, v->top + v->rows);
    }
  if (top >= end) return;
  out.top = top;
  out.rowAt.resize(static_cast<std::size_t>(end - top) + 1);
  const auto runsOf = [](const RunsView& v, int y) {
    const auto r = static_cast<std::size_t>(y - v.top);
    return y < v.top || y >= v.top + v.rows
               ? std::span<const CoverageRun>()
               : std::span<const CoverageRun>(v.runs + v.rowAt[r], v.runs + v.rowAt[r + 1]);
  };
  std::vector<int>& cuts = twiceCuts_;
  std::vector<std::uint8_t>(&pairs)[2] = twicePairs_;
  for (int y = top; y < end; ++y) {
    out.rowAt[static_cast<std::size_t>(y - top)] = static_cast<std::uint32_t>(out.runs.size());
    const std::span<const CoverageRun> rows[2] = {runsOf(first, y), runsOf(second, y)};
    // Where a run of either starts or ends: between two, each shape has
    // one share throughout, or one a pixel. A row's runs go left to right,
    // so its cuts come in order and the two rows' are merged.
    cuts.clear();
    for (const std::span<const CoverageRun>& row : rows)
      for (const CoverageRun& run : row) cuts.insert(cuts.end(), {run.x, run.x + run.length});
    if (cuts.empty()) continue;
    std::inplace_merge(cuts.begin(), cuts.begin() + 2 * static_cast<std::ptrdiff_t>(rows[0].size()), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The run of partial shares being made: its pixels' first shares and
    // second ones.
    int pairsAt = 0;
    bool open = false;
    const auto endPairs = [&] {
      if (!open) return;
      out.runs.push_back({static_cast<std::int16_t>(pairsAt), static_cast<std::uint16_t>(pairs[0].size()),
                          static_cast<std::int32_t>(out.shares.size())});
      for (std::vector<std::uint8_t>& p : pairs) {
        out.shares.insert(out.shares.end(), p.begin(), p.end());
        p.clear();
      }
      open = false;
    };
    std::size_t next[2] = {0, 0};  // each row's first run not yet left behind
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const int from = cuts[c], to = cuts[c + 1];
      // Each shape's run over [from, to), if any.
      const CoverageRun* in[2] = {nullptr, nullptr};
      for (int k = 0; k < 2; ++k) {
        while (next[k] < rows[k].size() && rows[k][next[k]].x + rows[k][next[k]].length <= from) ++next[k];
        if (next[k] < rows[k].size() && rows[k][next[k]].x <= from) in[k] = &rows[k][next[k]];
      }
      const auto whole = [](const CoverageRun* r) { return !r ? 0 : r->share < 0 ? -r->share : -1; };
      const int a = whole(in[0]), b = whole(in[1]);
      // The one share that gives what the two give, where there is one.
      const int one = a == 255 || b == 255 ? 255 : a == 0 ? b : b == 0 ? a : -1;
      const int n = to - from;
      if (one == 0 && (!open || n >= 4 || c + 2 == cuts.size())) {
        endPairs();
        continue;
      }
      if (one > 0 && n >= kShortStretch) {
        endPairs();
        out.runs.push_back(
            {static_cast<std::int16_t>(from), static_cast<std::uint16_t>(n), static_cast<std::int32_t>(-one)});
        continue;
      }
      // A few bare pixels between partial ones stay in the run. Where one
      // share stands for both, it is the first, and the second is none.
      if (!open) {
        pairsAt = from;
        open = true;
      }
      const int throughout[2] = {one >= 0 ? one : a, one >= 0 ? 0 : b};
      for (int k = 0; k < 2; ++k) {
        std::vector<std::uint8_t>& p = pairs[k];
        if (throughout[k] >= 0) {
          p.insert(p.end(), static_cast<std::size_t>(n), static_cast<std::uint8_t>(throughout[k]));
        } else {
          const std::uint8_t* at = both[k]->shares + in[k]->share + (from - in[k]->x);
          p.insert(p.end(), at, at + n);
        }
      }
    }
    endPairs();
  }
  out.rowAt.back() = static_cast<std::uint32_t>(out.runs.size());
}

void Rasterizer::blendTwice(const PixelTarget& target, std::span<const QRect> rects, const RunsView& in,
                            std::uint32_t colour) {
  const std::uint8_t* shares = in.shares;
  blendRuns(target, rects, in, colour, [&](std::uint32_t* px, CoverageRun run, int x0, int x1, int room) {
    const std::uint8_t* first = shares + run.share + (x0 - run.x);
    blendSharesTwice(px + x0, first, first + run.length, x1 - x0, colour, colour, room);
  });
}

void Rasterizer::blend(const PixelTarget& target, std::span<const QRect> rects, const std::uint8_t* mask, int stride,
                       const QRect& box, std::uint32_t colour) {
  const int room = target.bounds.right() + 1;
  for (const QRect& rect : rects) {
    const QRect r = rect & target.bounds & box;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      std::uint32_t* px = target.row(y);
      const std::uint8_t* m = mask + std::int64_t(y - box.top()) * stride - box.left();
      blendShares(px + r.left(), m + r.left(), r.width(), colour, room - r.right() - 1);
    }
  }
}

void Rasterizer::blendTwice(const PixelTarget& target, std::span<const QRect> rects, const std::uint8_t* first,
                            const std::uint8_t* second, int stride, const QRect& box, std::uint32_t firstColour,
                            std::uint32_t secondColour) {
  const int room = target.bounds.right() + 1;
  for (const QRect& rect : rects) {
    const QRect r = rect & target.bounds & box;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const std::int64_t at = std::int64_t(y - box.top()) * stride - box.left() + r.left();
      blendSharesTwice(target.row(y) + r.left(), first + at, second + at, r.width(), firstColour, secondColour,
                       room - r.right() - 1);
    }
  }
}

void Rasterizer::fill(const PixelTarget& target, std::span<const QRect> rects, std::uint32_t colour, Rule rule) {
  if (contours_.empty()) return;
  for (const QRect& rect : rects) {
    const QRect r = rect & target.bounds;
    if (!r.isEmpty()) fillRect(target, r, colour, rule);
  }
}

namespace {

using Cell = CoverCell;

// One band of rows of a rectangle being summed: its cells, a bit for each
// cell an edge touched, and for each row the cover of all that lies left
// of the rectangle.
struct Band {
  Cell* cells;
  std::uint64_t* touched;
  std::int64_t* carry;
  int top, left, right, width, words;
  // What the shares go to: blended over the pixels in a colour, written
  // into a mask (a byte a pixel, its first at maskAt), or kept as runs.
  std::uint8_t* mask;
  int maskStride;
  QPoint maskAt;
  CoverageRuns* runs;

  void piece(int i, std::int64_t col, std::int64_t yIn, std::int64_t yOut, std::int64_t fxIn, std::int64_t fxOut,
             int dir) const {
    const std::int64_t d = yOut - yIn;
    if (d == 0 || col >= right) return;
    if (col < left) {
      carry[i] += dir * d;
      return;
    }
    const int c = static_cast<int>(col) - left;
    Cell& cell = cells[static_cast<std::size_t>(i) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)];
    cell.cover += static_cast<std::uint32_t>(dir * d);
    cell.area += static_cast<std::uint32_t>(dir * d * (fxIn + fxOut));
    touched[static_cast<std::size_t>(i) * static_cast<std::size_t>(words) + static_cast<std::size_t>(c >> 6)] |=
        std::uint64_t(1) << (c & 63);
  }

  // A piece of edge within row i, going down from (xa, ya) to (xb, yb).
  void subsegment(int i, std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, int dir) const {
    const std::int64_t dy = yb - ya;
    const std::int64_t l = std::int64_t(left) * kOne, r = std::int64_t(right) * kOne;
    // Wholly left of the rectangle: only its height counts, for the pixels
    // right of it; wholly right: nothing.
    if (std::max(xa, xb) < l) {
      carry[i] += dir * dy;
      return;
    }
    if (std::min(xa, xb) >= r) return;
    const std::int64_t ca = floorDiv(xa, kOne), cb = floorDiv(xb, kOne);
    if (ca == cb) {
      piece(i, ca, ya, yb, xa - ca * kOne, xb - ca * kOne, dir);
      return;
    }
    // Split at the columns it crosses; where it crosses one comes from its
    // ends alone. The part left of the rectangle counts as one: the heights
    // of its pieces add up to the height of the whole.
    std::int64_t yPrev = ya, xPrev = xa;
    if (xb > xa) {
      const std::int64_t dx = xb - xa;
      std::int64_t c = ca;
      if (ca < left) {
        const std::int64_t y = crossing(ya, l - xa, dy, dx);
        carry[i] += dir * (y - ya);
        c = left;
        yPrev = y;
        xPrev = l;
      }
      for (; c < cb; ++c) {
        if (c >= right) return;
        const std::int64_t x = (c + 1) * kOne, y = crossing(ya, x - xa, dy, dx);
        piece(i, c, yPrev, y, xPrev - c * kOne, kOne, dir);
        yPrev = y;
        xPrev = x;
      }
      piece(i, cb, yPrev, yb, xPrev - cb * kOne, xb - cb * kOne, dir);
    } else {
      const std::int64_t dx = xa - xb;
      std::int64_t c = ca;
      if (ca >= right) {
        yPrev = crossing(ya, xa - r, dy, dx);
        xPrev = r;
        c = right - 1;
      }
      for (; c > cb; --c) {
        if (c < left) {
          carry[i] += dir * (yb - yPrev);
          return;
        }
        const std::int64_t x = c * kOne, y = crossing(ya, xa - x, dy, dx);
        piece(i, c, yPrev, y, xPrev - c * kOne, 0, dir);
        yPrev = y;
        xPrev = x;
      }
      piece(i, cb, yPrev, yb, xPrev - cb * kOne, xb - cb * kOne, dir);
    }
  }

  // Paints row i: between the cells an edge touched every pixel is covered
  // alike; the cells are found in order by their bits, and left at zero.
  void sweep(const PixelTarget& target, int i, std::uint32_t colour, Rasterizer::Rule rule) const {
    if (runs) {
      // A row of runs: a share throughout, or one a pixel.
      const std::uint32_t first = static_cast<std::uint32_t>(runs->runs.size());
      runs->rowAt[static_cast<std::size_t>(top + i - runs->top)] = first;
      // Pixels of their own shares go on the run before them where it
      // ends beside them, and so do short stretches of one share: a thin
      // outline's row is then one run, not three, and costs one blend.
      const auto shares = [this, first](int x, int n, int a) {
        std::vector<CoverageRuns::Run>& r = runs->runs;
        if (r.size() == first || r.back().share < 0 || r.back().x + r.back().length != x)
          r.push_back({static_cast<std::int16_t>(x), 0, static_cast<std::int32_t>(runs->shares.size())});
        r.back().length = static_cast<std::uint16_t>(r.back().length + n);
        if (n == 1)
          runs->shares.push_back(static_cast<std::uint8_t>(a));
        else
          runs->shares.insert(runs->shares.end(), static_cast<std::size_t>(n), static_cast<std::uint8_t>(a));
      };
      sweepInto(
          [this, &shares](int from, int to, int a) {
            if (to - from < kShortStretch)
              shares(from, to - from, a);
            else
              runs->runs.push_back({static_cast<std::int16_t>(from), static_cast<std::uint16_t>(to - from),
                                    static_cast<std::int32_t>(-a)});
          },
          [this, first, &shares](int x, int a) {
            // A pixel left bare ends a run unless it lies within one.
            const std::vector<CoverageRuns::Run>& r = runs->runs;
            if (a == 0 && (r.size() == first || r.back().share < 0 || r.back().x + r.back().length != x)) return;
            shares(x, 1, a);
          },
          i, rule);
      return;
    }
    if (mask) {
      std::uint8_t* px = mask + std::int64_t(top + i - maskAt.y()) * maskStride - maskAt.x();
      sweepInto([px](int from, int to, int a) { std::fill(px + from, px + to, std::uint8_t(a)); },
                [px](int x, int a) { px[x] = std::uint8_t(a); }, i, rule);
      return;
    }
    std::uint32_t* px = target.row(top + i);
    sweepInto([px, colour](int from, int to, int a) { span(px, from, to, a, colour); },
              [px, colour](int x, int a) {
                std::uint32_t& p = px[x];
                if (a == 255)
                  p = colour;
                else if (a > 0)
                  p = interpolate255(colour, static_cast<std::uint32_t>(a), p, static_cast<std::uint32_t>(255 - a));
              },
              i, rule);
  }

  template <typename Span, typename Pixel>
  void sweepInto(Span spanOf, Pixel pixel, int i, Rasterizer::Rule rule) const {
    std::int64_t cover = carry[i];
    carry[i] = 0;
    int x = left;
    std::uint64_t* bits = touched + static_cast<std::size_t>(i) * static_cast<std::size_t>(words);
    Cell* row = cells + static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    for (int w = 0; w < words; ++w) {
      std::uint64_t b = bits[w];
      if (!b) continue;
      bits[w] = 0;
      do {
        const int c = (w << 6) + std::countr_zero(b);
        b &= b - 1;
        const int a = coverage(cover * 512, rule);
        if (a && left + c > x) spanOf(x, left + c, a);
        Cell& cell = row[c];
        cover += static_cast<std::int32_t>(cell.cover);
        // The pixel's twice area, which its sums give modulo 2^32.
        const auto twice = static_cast<std::int32_t>(static_cast<std::uint32_t>(cover * 512) - cell.area);
        pixel(left + c, coverage(twice, rule));
        cell = Cell{0, 0};
        x = left + c + 1;
      } while (b);
    }
    const int a = coverage(cover * 512, rule);
    if (a && right > x) spanOf(x, right, a);
  }
};

}  // namespace

void Rasterizer::fillRect(const PixelTarget& target, const QRect& rect, std::uint32_t colour, Rule rule) {
  const int left = rect.left(), right = rect.right() + 1, top = rect.top(), end = rect.bottom() + 1;
  walks_.clear();
  for (const Contour& c : contours_) {
    // A closed contour beside the rectangle adds as much as it takes away
    // in every row: it changes none of its pixels.
    if (!c.pixels.intersects(rect)) continue;
    for (std::size_t i = c.first; i < c.end; ++i) {
      const Edge& e = edges_[i];
      const int first = static_cast<int>(floorDiv(e.y0, kOne)), last = static_cast<int>(floorDiv(e.y1 - 1, kOne));
      if (last < top || first >= end || e.xmin >= std::int64_t(right) * kOne) continue;
      Walk w{&e, std::max(first, top), last, 0, 0, 0, 0, 0, e.xmax >= std::int64_t(left) * kOne};
      if (w.full) {
        // x at the top of the first row taken, then at the bottom of each
        // row, one step from the last; an edge within one row needs none.
        const std::int64_t dx = e.x1 - e.x0, dy = e.y1 - e.y0;
        const std::int64_t y = std::int64_t(w.row) * kOne;
        w.xTop = y <= e.y0 ? e.x0 : e.x0 + floorDiv((y - e.y0) * dx, dy);
        if (w.row < last) {
          const std::int64_t num = (y + kOne - e.y0) * dx;
          w.q = floorDiv(num, dy);
          w.rem = num - w.q * dy;
          w.stepQ = floorDiv(kOne * dx, dy);
          w.stepRem = kOne * dx - w.stepQ * dy;
        }
      }
      walks_.push_back(w);
    }
  }
  if (walks_.empty()) return;
  // Only the rows the edges reach: above them nothing is covered, and
  // below them neither, the contours being closed.
  int from = end, to = top;
  for (const Walk& w : walks_) {
    from = std::min(from, w.row);
    to = std::max(to, w.last + 1);
  }
  to = std::min(to, end);
  const int width = right - left, words = (width + 63) / 64;
  // Every cell and bit is back to zero after each sweep; new ones start at
  // zero.
  if (cells_.size() < std::size_t(kBand) * static_cast<std::size_t>(width))
    cells_.resize(std::size_t(kBand) * static_cast<std::size_t>(width));
  if (touched_.size() < std::size_t(kBand) * static_cast<std::size_t>(words))
    touched_.resize(std::size_t(kBand) * static_cast<std::size_t>(words));
  carry_.assign(kBand, 0);
  for (int top0 = from; top0 < to; top0 += kBand) {
    const int bandEnd = std::min(to, top0 + kBand);
    const Band band{cells_.data(), touched_.data(), carry_.data(), top0,        left,    right,
                    width,         words,           mask_,         maskStride_, maskAt_, runs_};
    for (Walk& w : walks_) {
      const Edge& e = *w.edge;
      const int last = std::min(w.last, bandEnd - 1);
      const std::int64_t dy = e.y1 - e.y0;
      for (; w.row <= last; ++w.row) {
        const int r = w.row;
        const std::int64_t ya = std::max(e.y0, std::int64_t(r) * kOne);
        const std::int64_t yb = std::min(e.y1, std::int64_t(r + 1) * kOne);
        if (!w.full) {
          carry_[static_cast<std::size_t>(r - top0)] += e.dir * (yb - ya);
          continue;
        }
        // Where it enters the row and where it leaves it: its ends, or its
        // crossings of the rows' boundaries, each the same whatever row the
        // rectangle starts at.
        const std::int64_t xa = ya == e.y0 ? e.x0 : w.xTop;
        const std::int64_t xb = yb == e.y1 ? e.x1 : e.x0 + w.q;
        band.subsegment(r - top0, xa, ya, xb, yb, e.dir);
        w.xTop = xb;
        w.q += w.stepQ;
        w.rem += w.stepRem;
        if (w.rem >= dy) {
          w.rem -= dy;
          ++w.q;
        }
      }
    }
    for (int row = top0; row < bandEnd; ++row) band.sweep(target, row - top0, colour, rule);
  }
}

void haloShares(const std::uint8_t* ink, int width, int height, double reach, std::uint8_t* share) {
  if (width <= 0 || height <= 0) return;
  const auto w = static_cast<std::size_t>(width);
  // Only an inked pixel within `cap` of a pixel's centre gives it a share:
  // the distances beyond need not be known, only that they are beyond.
  const int cap = std::max(0, static_cast<int>(std::ceil(reach + 0.5)));
  const int capped = cap + 1;  // a column distance of "more than cap"
  // Shares by squared distance, which between pixels' centres is a whole
  // number.
  std::vector<std::uint8_t> byDistance(static_cast<std::size_t>(cap) * cap + 1);
  for (std::size_t d2 = 0; d2 < byDistance.size(); ++d2) {
    const double a = std::clamp(reach + 0.5 - std::sqrt(static_cast<double>(d2)), 0.0, 1.0);
    byDistance[d2] = static_cast<std::uint8_t>(std::lround(a * 255));
  }
  // Down each column, how many rows to the nearest inked pixel above and
  // below, up to `capped`; then its square.
  std::vector<std::int32_t> column(w * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = ink + static_cast<std::size_t>(y) * w;
    std::int32_t* row = column.data() + static_cast<std::size_t>(y) * w;
    const std::int32_t* above = y > 0 ? row - w : nullptr;
    for (std::size_t x = 0; x < w; ++x) row[x] = in[x] ? 0 : above ? std::min(above[x] + 1, capped) : capped;
  }
  for (int y = height - 2; y >= 0; --y) {
    std::int32_t* row = column.data() + static_cast<std::size_t>(y) * w;
    const std::int32_t* below = row + w;
    for (std::size_t x = 0; x < w; ++x) row[x] = std::min(row[x], below[x] + 1);
  }
  // Along each row, the least of dx² + (its column's distance)² within
  // `cap` columns either side: the nearest inked pixel's squared distance
  // where it is within `cap`, more than cap² where it is not.
  const int far = capped * capped;
  std::vector<std::int32_t> padded(w + 2 * static_cast<std::size_t>(cap)), best(w);
  for (int y = 0; y < height; ++y) {
    const std::int32_t* row = column.data() + static_cast<std::size_t>(y) * w;
    std::fill(padded.begin(), padded.begin() + cap, far);
    std::fill(padded.end() - cap, padded.end(), far);
    for (std::size_t x = 0; x < w; ++x) padded[x + static_cast<std::size_t>(cap)] = row[x] * row[x];
    std::copy(padded.begin() + cap, padded.begin() + cap + static_cast<std::ptrdiff_t>(w), best.begin());
    for (int dx = 1; dx <= cap; ++dx) {
      const std::int32_t across = dx * dx;
      const std::int32_t* left = padded.data() + cap - dx;
      const std::int32_t* right = padded.data() + cap + dx;
      for (std::size_t x = 0; x < w; ++x) best[x] = std::min(best[x], std::min(left[x], right[x]) + across);
    }
    std::uint8_t* out = share + static_cast<std::size_t>(y) * w;
    const std::int32_t last = cap * cap;
    for (std::size_t x = 0; x < w; ++x) out[x] = best[x] <= last ? byDistance[static_cast<std::size_t>(best[x])] : 0;
  }
}

}  // namespace lv::component
