// The rasterizer of the figure's shapes: each pixel takes the share of its
// area the shape covers, by either fill rule; and a shape painted inside
// some rectangles gives there exactly the pixels it gives painted whole,
// and leaves every other pixel as it was, for shapes of every kind and
// rectangles anywhere, whether filled at once, made into a mask first or
// kept as runs.
#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "component/raster.h"

using lv::component::packPixels;
using lv::component::PixelTarget;
using lv::component::Rasterizer;
using lv::component::unpackPixels;

namespace {

constexpr std::uint32_t kBlack = 0xff000000;

PixelTarget targetOf(QImage& img) { return {img.bits(), img.bytesPerLine(), QPoint(0, 0), img.rect()}; }

QImage filled(QSize size, const std::function<void(Rasterizer&)>& shape, std::span<const QRect> rects,
              Rasterizer::Rule rule = Rasterizer::Rule::NonZero, std::uint32_t colour = kBlack) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(QColor(0x20, 0x90, 0xe0));
  Rasterizer r;
  r.setGuard(QRectF(-8, -8, size.width() + 16, size.height() + 16));
  r.begin();
  shape(r);
  r.fill(targetOf(img), rects, colour, rule);
  return img;
}

// Grey level of a black shape over white covering `share` of a pixel.
int greyOf(double share) { return static_cast<int>(std::lround(255 * (1 - share))); }

}  // namespace

TEST(Raster, APixelTakesTheShareOfItsAreaTheShapeCovers) {
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(QColor(255, 255, 255));
  Rasterizer r;
  r.begin();
  // From x = 1.5 to 4.25, y = 0 to 2.5; and a triangle over pixel (6, 0).
  const QPointF box[] = {{1.5, 0}, {4.25, 0}, {4.25, 2.5}, {1.5, 2.5}};
  const QPointF corner[] = {{6, 0}, {7, 0}, {6, 1}};
  r.addPolygon(box);
  r.addPolygon(corner);
  const QRect all = img.rect();
  r.fill(targetOf(img), {&all, 1}, kBlack, Rasterizer::Rule::NonZero);
  struct Case {
    int x, y;
    double share;
  };
  const Case cases[] = {{0, 0, 0},    {1, 0, 0.5}, {2, 0, 1},     {3, 1, 1}, {4, 0, 0.25},
                        {1, 2, 0.25}, {2, 2, 0.5}, {4, 2, 0.125}, {2, 3, 0}, {6, 0, 0.5}};
  for (const Case& c : cases) EXPECT_NEAR(qRed(img.pixel(c.x, c.y)), greyOf(c.share), 1) << c.x << ", " << c.y;
}

TEST(Raster, TheRulesTellTheMiddleOfAStarAndAHoleTurnedTheOtherWay) {
  QImage img(40, 40, QImage::Format_RGB32);
  std::vector<QPointF> star;
  for (int k = 0; k < 5; ++k) {
    const double t = -M_PI / 2 + k * 4 * M_PI / 5;
    star.emplace_back(20 + 18 * std::cos(t), 20 + 18 * std::sin(t));
  }
  const QRect all(0, 0, 40, 40);
  auto starred = [&](Rasterizer::Rule rule) {
    return filled(
        {40, 40}, [&](Rasterizer& r) { r.addPolygon(star); }, {&all, 1}, rule);
  };
  EXPECT_EQ(starred(Rasterizer::Rule::NonZero).pixel(20, 20), kBlack);
  EXPECT_NE(starred(Rasterizer::Rule::OddEven).pixel(20, 20), kBlack);
  EXPECT_EQ(starred(Rasterizer::Rule::OddEven).pixel(20, 6), kBlack);  // a point of the star
  const QImage ring = filled({40, 40},
                             [](Rasterizer& r) {
                               r.addCircle({20, 20}, 15);
                               r.addCircle({20, 20}, 10, true);
                             },
                             {&all, 1});
  EXPECT_NE(ring.pixel(20, 20), kBlack);
  EXPECT_EQ(ring.pixel(20, 7), kBlack);
}

TEST(Raster, LinesJoinAndReachHalfTheirWidthBeyondTheirEnds) {
  const QRect all(0, 0, 30, 30);
  const QImage img = filled({30, 30},
                            [](Rasterizer& r) {
                              r.addLine({5, 10}, {20, 10}, 1);
                              r.addLine({20, 10}, {20, 25}, 1);
                            },
                            {&all, 1});
  EXPECT_EQ(img.pixel(4, 9), kBlack);    // the square cap, x from 4 to 21
  EXPECT_EQ(img.pixel(20, 9), kBlack);   // the corner, covered twice, once
  EXPECT_EQ(img.pixel(20, 25), kBlack);  // y up to 26
  EXPECT_NE(img.pixel(3, 9), kBlack);
  EXPECT_NE(img.pixel(12, 11), kBlack);
  // A line as long as one likes covers the image as its visible part does.
  const QImage far = filled({30, 30}, [](Rasterizer& r) { r.addLine({-1e12, 12.3}, {1e12, 12.3}, 1.5); }, {&all, 1});
  const QImage near = filled({30, 30}, [](Rasterizer& r) { r.addLine({-40, 12.3}, {70, 12.3}, 1.5); }, {&all, 1});
  EXPECT_EQ(far, near);
}

TEST(Raster, AShapePaintedInRectanglesGivesThereWhatItGivesWholeAndLeavesTheRest) {
  // Shapes of every kind: steep and shallow edges, thin lines, a ring,
  // a crossed polygon, and shapes running far out of the image.
  const QSize size(160, 120);
  QRandomGenerator rng(2026);
  auto coord = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
  const QRect all(QPoint(0, 0), size);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<std::vector<QPointF>> polygons;
    std::vector<std::pair<QLineF, double>> lines;
    std::vector<std::pair<QPointF, double>> circles;
    const int kind = trial % 5;
    const double reach = kind == 4 ? 1e5 : 200;
    for (int n = 0; n < 1 + trial % 3; ++n) {
      if (kind == 0 || kind == 4) {
        std::vector<QPointF> p;
        for (int k = 0; k < 3 + rng.bounded(6); ++k) p.emplace_back(coord(-reach, reach), coord(-reach, reach));
        polygons.push_back(p);
      } else if (kind == 1 || kind == 2) {
        lines.push_back({QLineF(coord(-20, 180), coord(-20, 140), coord(-20, 180), coord(-20, 140)), coord(0.2, 4)});
      } else {
        circles.push_back({QPointF(coord(0, 160), coord(0, 120)), coord(0.5, 40)});
      }
    }
    auto shape = [&](Rasterizer& r) {
      for (const auto& p : polygons) r.addPolygon(p);
      for (const auto& [l, w] : lines) r.addLine(l.p1(), l.p2(), w);
      for (const auto& [c, radius] : circles) {
        r.addCircle(c, radius);
        r.addCircle(c, radius * 0.7, true);
      }
    };
    const auto rule = trial % 2 ? Rasterizer::Rule::OddEven : Rasterizer::Rule::NonZero;
    const QImage whole = filled(size, shape, {&all, 1}, rule, 0xff30c040);
    QRegion region;
    for (int k = 0; k < 1 + rng.bounded(4); ++k)
      region |= QRect(rng.bounded(150), rng.bounded(110), 1 + rng.bounded(60), 1 + rng.bounded(50));
    const std::vector<QRect> rects(region.begin(), region.end());
    const QImage part = filled(size, shape, rects, rule, 0xff30c040);
    const QImage untouched = filled(size, [](Rasterizer&) {}, {&all, 1});
    // The same shape's mask, made over a box that is not the image's, then
    // blended in the rectangles.
    QImage masked = untouched;
    {
      Rasterizer r;
      r.setGuard(QRectF(-8, -8, size.width() + 16, size.height() + 16));
      r.begin();
      shape(r);
      const QRect box(-3, -2, size.width() + 5, size.height() + 4);
      std::vector<std::uint8_t> mask(static_cast<size_t>(box.width() * box.height()));
      r.coverage(mask.data(), box.width(), box, rule);
      Rasterizer::blend(targetOf(masked), rects, mask.data(), box.width(), box, 0xff30c040);
    }
    // And kept as runs, all of it, then blended in the rectangles.
    QImage run = untouched;
    {
      Rasterizer r;
      r.setGuard(QRectF(-8, -8, size.width() + 16, size.height() + 16));
      r.begin();
      shape(r);
      lv::component::CoverageRuns runs;
      r.runs(runs, rule);
      Rasterizer::blend(targetOf(run), rects, runs, 0xff30c040);
    }
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const bool inside = std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(x, y); });
        ASSERT_EQ(part.pixel(x, y), inside ? whole.pixel(x, y) : untouched.pixel(x, y)) << x << ", " << y;
        ASSERT_EQ(masked.pixel(x, y), part.pixel(x, y)) << "from the mask, " << x << ", " << y;
        ASSERT_EQ(run.pixel(x, y), part.pixel(x, y)) << "from the runs, " << x << ", " << y;
      }
  }
}

TEST(Raster, RunsReachTheGuardsFarthestPixelsAndGiveWhatAFillGives) {
  // A band as wide as the widest guard and a thin slanted one, their runs
  // starting and ending at its edges, 16000 pixels either side of the
  // origin, blended into a small image at both ends of the band.
  for (const QPoint origin : {QPoint(0, 0), QPoint(-16000, 0), QPoint(15980, 0)}) {
    QImage filled(20, 6, QImage::Format_RGB32);
    filled.fill(Qt::white);
    QImage blended = filled;
    const auto at = [&](QImage& img) {
      return PixelTarget{img.bits(), img.bytesPerLine(), -origin, img.rect().translated(origin)};
    };
    Rasterizer r;
    r.begin();
    const QPointF band[] = {{-20000, 0.5}, {20000, 0.5}, {20000, 3}, {-20000, 3}};
    const QPointF slant[] = {{-20000, 3.1}, {20000, 4.3}, {20000, 5}, {-20000, 3.9}};
    r.addPolygon(band);
    r.addPolygon(slant);
    const QRect all = filled.rect().translated(origin);
    r.fill(at(filled), {&all, 1}, 0xff2050a0, Rasterizer::Rule::NonZero);
    lv::component::CoverageRuns runs;
    r.runs(runs, Rasterizer::Rule::NonZero);
    Rasterizer::blend(at(blended), {&all, 1}, runs, 0xff2050a0);
    for (int y = 0; y < filled.height(); ++y)
      for (int x = 0; x < filled.width(); ++x)
        ASSERT_EQ(blended.pixel(x, y), filled.pixel(x, y)) << origin.x() << ": " << x << ", " << y;
    EXPECT_EQ(filled.pixel(10, 2), 0xff2050a0u);
  }
}

TEST(Raster, TwoShapesBlendedAsOneGiveWhatTheyGiveOneAfterTheOther) {
  // A filled polygon and its outline, with a nearly flat edge and one
  // that crosses many columns a row; a rectangle whose edges lie within
  // rows and columns, where long stretches take both shares; another
  // polygon far from a thin outline, so that some rows have runs of one
  // shape only. Over pixels of every value, painted whole and inside
  // rectangles that cut runs; kept as runs in one colour, and as masks
  // in two, as a mark's disc and rim are.
  const QPointF piece[] = {{3.3, 2.2}, {40.7, 4.1}, {52.2, 30.6}, {20.5, 38.9}, {5.1, 21.4}};
  const QPointF apart[] = {{8.2, 44.5}, {30.6, 45.1}, {29.9, 47.8}};
  const QPointF flat[] = {{5.5, 10.3}, {50.2, 10.3}, {50.2, 30.7}, {5.5, 30.7}};
  const auto outline = [](Rasterizer& r, std::span<const QPointF> corners, double half) {
    for (std::size_t k = 0; k < corners.size(); ++k) r.addLine(corners[k], corners[(k + 1) % corners.size()], half);
  };
  struct Case {
    const char* what;
    std::function<void(Rasterizer&)> first, second;
  };
  const Case cases[] = {
      {"a fill and its outline", [&](Rasterizer& r) { r.addPolygon(piece); },
       [&](Rasterizer& r) { outline(r, piece, 0.5); }},
      {"a fill and a thick outline", [&](Rasterizer& r) { r.addPolygon(piece); },
       [&](Rasterizer& r) { outline(r, piece, 1.7); }},
      {"flat edges within a row", [&](Rasterizer& r) { r.addPolygon(flat); },
       [&](Rasterizer& r) { outline(r, flat, 0.5); }},
      {"shapes on rows of their own", [&](Rasterizer& r) { r.addPolygon(apart); },
       [&](Rasterizer& r) { outline(r, piece, 0.5); }},
      {"an empty second shape", [&](Rasterizer& r) { r.addPolygon(piece); }, [](Rasterizer&) {}},
  };
  QImage base(60, 52, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x) base.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffff));
  const QRect whole = base.rect();
  const std::vector<QRect> parts = {QRect(0, 0, 23, 20), QRect(25, 1, 9, 40), QRect(41, 3, 13, 47)};
  for (const Case& c : cases)
    for (const std::span<const QRect> rects : {std::span<const QRect>(&whole, 1), std::span<const QRect>(parts)}) {
      Rasterizer r;
      r.setGuard(QRectF(-8, -8, 76, 68));
      lv::component::CoverageRuns first, second, both;
      r.begin();
      c.first(r);
      r.runs(first, Rasterizer::Rule::OddEven);
      r.begin();
      c.second(r);
      r.runs(second, Rasterizer::Rule::NonZero);
      r.twice(both, first.view(), second.view());
      QImage apartImg = base, asOne = base;
      Rasterizer::blend(targetOf(apartImg), rects, first, 0xff30c060);
      Rasterizer::blend(targetOf(apartImg), rects, second, 0xff30c060);
      Rasterizer::blendTwice(targetOf(asOne), rects, both.view(), 0xff30c060);
      ASSERT_NE(apartImg, base) << c.what;
      const QRect box(2, 1, 55, 49);
      std::vector<std::uint8_t> firstMask(static_cast<std::size_t>(box.width() * box.height()));
      std::vector<std::uint8_t> secondMask(firstMask.size());
      r.begin();
      c.first(r);
      r.coverage(firstMask.data(), box.width(), box, Rasterizer::Rule::OddEven);
      r.begin();
      c.second(r);
      r.coverage(secondMask.data(), box.width(), box, Rasterizer::Rule::NonZero);
      QImage masksApart = base, masksAsOne = base;
      Rasterizer::blend(targetOf(masksApart), rects, firstMask.data(), box.width(), box, 0xff30c060);
      Rasterizer::blend(targetOf(masksApart), rects, secondMask.data(), box.width(), box, 0xff802010);
      Rasterizer::blendTwice(targetOf(masksAsOne), rects, firstMask.data(), secondMask.data(), box.width(), box,
                             0xff30c060, 0xff802010);
      for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
          ASSERT_EQ(asOne.pixel(x, y), apartImg.pixel(x, y))
              << c.what << ", " << rects.size() << " rectangles: " << x << ", " << y;
          ASSERT_EQ(masksAsOne.pixel(x, y), masksApart.pixel(x, y))
              << c.what << " as masks, " << rects.size() << " rectangles: " << x << ", " << y;
        }
    }
}

TEST(Raster, OverATransparentImageThePixelsAreTheColourPremultipliedByTheirShare) {
  QImage img(4, 1, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  Rasterizer r;
  r.begin();
  const QPointF box[] = {{0, 0}, {2.5, 0}, {2.5, 1}, {0, 1}};
  r.addPolygon(box);
  const QRect all = img.rect();
  r.fill(targetOf(img), {&all, 1}, 0xffff8000, Rasterizer::Rule::NonZero);
  EXPECT_EQ(img.pixel(1, 0), 0xffff8000u);
  EXPECT_NEAR(qAlpha(img.pixel(2, 0)), 128, 1);
  EXPECT_NEAR(qRed(img.pixel(2, 0)), 128, 1);
  EXPECT_NEAR(qGreen(img.pixel(2, 0)), 64, 1);
  EXPECT_EQ(img.pixel(3, 0), 0u);
}

namespace {

// A pixel blended towards a colour by a share, byte by byte: the sum over
// 255, rounded as the rasterizer rounds it.
std::uint32_t blendedByte(std::uint32_t colour, std::uint32_t pixel, int a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t t = ((colour >> shift) & 0xff) * std::uint32_t(a) + ((pixel >> shift) & 0xff) * (255u - a);
    out |= ((t + (t >> 8) + 128) >> 8) << shift;
  }
  return out;
}

}  // namespace

TEST(Raster, EveryShareBlendsEachByteAloneWhateverTheRunsLengthAndWhereItStarts) {
  // Rows of every share, with runs of nothing and of all, over pixels of
  // every kind, blended in rectangles that start and end anywhere.
  constexpr int kWidth = 263, kRows = 4;
  std::vector<std::uint8_t> mask(kWidth * kRows);
  for (int i = 0; i < kWidth * kRows; ++i)
    mask[static_cast<std::size_t>(i)] = (i / 9) % 3 == 0 ? 0 : (i / 7) % 5 == 0 ? 255 : i % 256;
  QRandomGenerator random(25);
  std::vector<std::uint32_t> before(kWidth * kRows);
  for (std::uint32_t& p : before) p = random.generate();
  const std::uint32_t colour = 0xff3c9a11;
  // The last ones end at the last pixel, and two before it: nothing past
  // the image is read (the sanitizers' runs would tell).
  for (const QRect& rect : {QRect(0, 0, kWidth, kRows), QRect(1, 1, 130, 2), QRect(3, 0, 5, 4), QRect(250, 2, 13, 1),
                            QRect(257, 3, 6, 1), QRect(0, 3, kWidth - 2, 1)}) {
    std::vector<std::uint32_t> px = before;
    const PixelTarget target{reinterpret_cast<std::uint8_t*>(px.data()), kWidth * 4, QPoint(0, 0),
                             QRect(0, 0, kWidth, kRows)};
    Rasterizer::blend(target, {&rect, 1}, mask.data(), kWidth, QRect(0, 0, kWidth, kRows), colour);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto i = static_cast<std::size_t>(y * kWidth + x);
        const std::uint32_t want = rect.contains(x, y) ? blendedByte(colour, before[i], mask[i]) : before[i];
        ASSERT_EQ(px[i], want) << "pixel " << x << ", " << y << " in " << rect.x() << ", " << rect.y();
      }
  }
  // A shape that covers half of each pixel of a row blends it by one share
  // all along.
  std::vector<std::uint32_t> px = before;
  const PixelTarget target{reinterpret_cast<std::uint8_t*>(px.data()), kWidth * 4, QPoint(0, 0),
                           QRect(0, 0, kWidth, kRows)};
  Rasterizer r;
  r.setGuard(QRectF(-8, -8, kWidth + 16, kRows + 16));
  r.begin();
  const QPointF half[] = {{-2, 0.5}, {kWidth + 2.0, 0.5}, {kWidth + 2.0, 1}, {-2, 1}};
  r.addPolygon(half);
  const QRect row(0, 0, kWidth, 1);
  r.fill(target, {&row, 1}, colour, Rasterizer::Rule::NonZero);
  for (int x = 0; x < kWidth; ++x)
    ASSERT_EQ(px[static_cast<std::size_t>(x)], blendedByte(colour, before[static_cast<std::size_t>(x)], 128)) << x;
}

// Each pixel's share of a halo, against its definition: the distance to
// the nearest inked pixel's centre, looked for among all of them.
TEST(Raster, AHalosShareIsTheDistanceToTheNearestInkedPixelWhateverTheReach) {
  QRandomGenerator random(31);
  struct Case {
    int width, height;
    double reach;
    int inked;  // in a thousand
  };
  for (const Case& c : {Case{37, 23, 1.5, 20}, Case{64, 19, 5.3, 5}, Case{50, 50, 0.2, 50}, Case{71, 40, 12.7, 2},
                        Case{9, 60, 3.0, 30}, Case{1, 1, 2.0, 1000}, Case{30, 12, 4.0, 0}, Case{40, 40, 20.0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.width << "×" << c.height << " reach " << c.reach);
    std::vector<std::uint8_t> ink(static_cast<size_t>(c.width) * c.height), share(ink.size(), 77);
    for (auto& i : ink) i = random.bounded(1000) < c.inked ? static_cast<std::uint8_t>(1 + random.bounded(255)) : 0;
    // Ink on the edges and in a corner reaches inwards only.
    if (c.inked == 2) ink[0] = ink.back() = 1;
    lv::component::haloShares(ink.data(), c.width, c.height, c.reach, share.data());
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        double nearest = 1e30;
        for (int v = 0; v < c.height; ++v)
          for (int u = 0; u < c.width; ++u)
            if (ink[static_cast<size_t>(v) * c.width + u])
              nearest = std::min(nearest, double((u - x) * (u - x) + (v - y) * (v - y)));
        const double a = std::clamp(c.reach + 0.5 - std::sqrt(nearest), 0.0, 1.0);
        ASSERT_EQ(share[static_cast<size_t>(y) * c.width + x], std::lround(a * 255)) << "at " << x << ", " << y;
      }
  }
}

TEST(Raster, PixelsPackedAndPutBackAreTheSameAndNoneAroundThemChanges) {
  // Rows of runs of one colour of every length, between pixels of their
  // own, some rows one colour all along; packed from some rectangles of
  // one image, put back into another whose pixels are all different.
  // Rectangles reach the image's right edge (no room beyond for the four
  // pixels at a time), stop one, two or three pixels short of it, or lie
  // in the middle; and a region's rectangles that touch side by side.
  QImage from(67, 23, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < from.height(); ++y) {
    auto* px = reinterpret_cast<std::uint32_t*>(from.scanLine(y));
    for (int x = 0; x < from.width();) {
      const int n = y % 5 == 4 ? from.width() : 1 + static_cast<int>(random.bounded(y % 2 ? 3u : 12u));
      const std::uint32_t colour = 0xff000000 | random.bounded(0x1000000u);
      for (int i = 0; i < n && x < from.width(); ++i) px[x++] = colour;
    }
  }
  QRegion touching(QRect(20, 2, 10, 5));
  touching += QRect(30, 4, 15, 9);
  std::vector<std::vector<QRect>> cases = {{from.rect()},
                                           {QRect(50, 0, 17, 23)},
                                           {QRect(40, 3, 26, 7)},
                                           {QRect(40, 3, 25, 7)},
                                           {QRect(40, 3, 24, 7)},
                                           {QRect(5, 6, 1, 1), QRect(9, 6, 30, 12)},
                                           {touching.begin(), touching.end()}};
  for (const std::vector<QRect>& rects : cases) {
    SCOPED_TRACE(rects.front().x());
    std::size_t area = 0;
    for (const QRect& r : rects) area += std::size_t(r.width()) * std::size_t(r.height());
    // And what the last stretch may read beyond its end.
    std::vector<std::uint16_t> lengths(area);
    std::vector<std::uint32_t> pixels(area + 3, 0xdeadbeef);
    const lv::component::Packed packed = packPixels(targetOf(from), rects, lengths.data(), pixels.data());
    pixels.resize(packed.pixels);
    pixels.insert(pixels.end(), 3, 0xdeadbeef);
    QImage into(from.size(), QImage::Format_RGB32);
    into.fill(QColor(1, 2, 3));
    unpackPixels(targetOf(into), rects, lengths.data(), pixels.data());
    int off = 0, around = 0;
    QRegion in;
    for (const QRect& r : rects) in += r;
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x)
        if (in.contains(QPoint(x, y)))
          off += into.pixel(x, y) != from.pixel(x, y);
        else
          around += into.pixel(x, y) != qRgb(1, 2, 3);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(around, 0);
    // Runs are worth their word from three pixels: the image's rows of one
    // colour take a run each.
    if (rects.front() == from.rect()) {
      EXPECT_LT(packed.pixels, std::size_t(from.width()) * from.height() * 3 / 4);
    }
  }
}
