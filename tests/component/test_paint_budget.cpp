// What one paint may spend: a fill is priced by the rows its edges cross
// and its corners, not by its area alone; geometry far outside the view
// costs what lies near it, and reaches Qt's own engine cut to the area; a
// view decides once what it draws of each object, so that a region painted
// again beyond the budget is still what a whole paint of the view gives;
// names and messages are measured within the budget too.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegion>
#include <tuple>
#include <utility>

#include "component/qt_painter.h"
#include "geometry/figure.h"
#include "geometry/view.h"
#include "tests/geometry/figures.h"

using namespace lv::component;
using namespace lv::geometry;

namespace {

QStringList point(const QString& name, double x, double y) {
  return {name + " point libre", QString("   Objet libre %1, coordonnées: %2, %3").arg(name).arg(x).arg(y)};
}

// A polygon of n corners going round the names given again and again.
QString cycling(const QString& name, const QStringList& corners, int n) {
  QStringList out;
  for (int j = 0; j < n; ++j) out << corners[j % corners.size()];
  return name + " polygone " + out.join(',');
}

Figure read(const QStringList& objects) {
  auto f = Figure::read(test::figureText(objects));
  EXPECT_TRUE(f);
  return f ? *f : Figure();
}

// A view of a figure on the screen, painted whole or by region through the
// renderer, into an image of the window's pixels.
struct Screen {
  Screen(Figure f, QSize s) : figure(std::move(f)), size(s), world(fitWorld(figure)), pixels(s, QImage::Format_RGB32) {}
  Figure figure;
  QSize size;
  WorldRect world;
  FigureRenderer renderer;
  QImage pixels;

  void paint(const QRegion* region = nullptr) {
    QPainter qp(&pixels);
    if (region) qp.setClipRegion(*region);
    renderer.paint(qp, size, figure, world, {229, 229, 229}, region);
    renderer.finish(qp);
  }
  int index(const char* name) const { return figure.find(name); }
  bool has(const char* name, std::uint8_t part) const { return renderer.plan().has(index(name), part); }
};

}  // namespace

TEST(PaintBudget, AFillIsPricedByTheRowsItsEdgesCrossNotByItsArea) {
  // Two triangles of the same place and size on the classroom's screen:
  // one written with its three corners, one going round them 1,300 times.
  // The second costs its edges and is not filled; a small one after it
  // still is, and one whose corners lie a billion units out, in a frame of
  // ten, costs what lies in the view.
  QStringList o{"Position de R: Xmin: -10, Xmax: 10, Ymax: 10", "   Non dessiné"};
  o << point("A", -9, -9) << point("B", 9, -9) << point("C", 0, 9) << point("D", 0, 0) << point("E", 1, 0)
    << point("F", 0, 1);
  o << point("G", -1, -1) << point("H", 1, -1) << point("I", 0, 1);
  o << "plain polygone ABC"
    << "   Bleu, plein";
  o << cycling("wound", {"A", "B", "C"}, 3900) << "   Bleu, plein";
  o << "small polygone DEF"
    << "   Rouge, plein";
  o << "far polygone GHI"
    << "   Vert, plein";
  // The view is fitted to what the text draws; then the far triangle's
  // corners go a billion units out, as a line sent or a drag puts them.
  Screen s{read(o), {3840, 2160}};
  for (const auto& [name, x, y] : {std::tuple{"G", -1e9, -1e9}, {"H", 1e9, -1e9}, {"I", 0.0, 1e9}})
    ASSERT_TRUE(s.figure.movePoint(s.index(name), {x, y}));
  s.figure.evaluate();
  s.paint();
  EXPECT_TRUE(s.has("plain", PaintPlan::Fill));
  EXPECT_FALSE(s.has("wound", PaintPlan::Fill));
  EXPECT_FALSE(s.has("wound", PaintPlan::Outline));
  EXPECT_TRUE(s.has("small", PaintPlan::Fill));
  EXPECT_TRUE(s.has("far", PaintPlan::Fill));
  // What a fill of the whole view costs, give or take: a nanosecond or so
  // a pixel, and the rows within the view (those of edges a billion units
  // long would be billions).
  EXPECT_LT(s.renderer.plan().spent[static_cast<size_t>(s.index("far"))].shapes, 1.5 * 0.0012 * 3840 * 2160);
  // What is in the view of the far triangle is filled, and shows where
  // nothing lies over it.
  const QPointF middle = View(s.world, QRectF(0, 0, 3840, 2160)).toPixels({-9.5, 9.5});
  EXPECT_EQ(s.pixels.pixelColor(middle.toPoint()), QColor(0, 255, 0));
}

TEST(PaintBudget, BeyondTheBudgetARegionPaintedAgainIsWhatAWholePaintOfTheViewGives) {
  // Heavy outlines, more than one paint may draw: some are left out. One of
  // them moves; the region painted again is, pixel for pixel, what the view
  // painted whole gives, with the same objects left out.
  QStringList o = point("A", 0, 0) + point("B", 10, 6) + point("C", 10, 6.2);
  for (int j = 0; j < 8; ++j) {
    o << point(QString("M%1").arg(j), j, 6 - j * 0.5);
    o << cycling(QString("q%1").arg(j), {"A", "B", QString("M%1").arg(j)}, 1200) << "   Bleu, plein, trait épais";
  }
  o << "t polygone ABC"
    << "   Rouge, plein";
  Screen s{read(o), {900, 600}};
  s.paint();
  int drawn = 0, left = 0;
  for (int j = 0; j < 8; ++j)
    for (std::uint8_t part : {PaintPlan::Fill, PaintPlan::Outline})
      (s.renderer.plan().has(s.figure.find(QString("q%1").arg(j)), part) ? drawn : left) += 1;
  ASSERT_GT(drawn, 0);
  ASSERT_GT(left, 0);
  // M3 moves: its polygon, and what lay where it was, are painted again.
  const int m3 = s.index("M3");
  ASSERT_TRUE(s.figure.movePoint(m3, {2, 1}));
  s.figure.evaluate();
  std::vector<QRect> rects;
  ASSERT_TRUE(s.renderer.damage(s.size, s.figure, s.world, s.figure.changes(), rects));
  s.figure.clearChanges();
  QRegion region;
  for (const QRect& r : rects) region |= r;
  ASSERT_FALSE(region.isEmpty());
  s.paint(&region);
  const QImage byRegion = s.pixels.copy();
  s.paint();
  EXPECT_TRUE(byRegion == s.pixels);
}

TEST(PaintBudget, MessagesAndNamesAreMeasuredWithinTheBudget) {
  // Nine hundred points, each with a long message: only what the messages'
  // share allows is laid out and drawn, and measured; the rest is not even
  // shaped.
  QStringList o, after;
  const QString words = QString("mot ").repeated(240).trimmed();
  for (int j = 0; j < 900; ++j) {
    o << point(QString("P%1").arg(j), j % 40, j / 40);
    after << QString("Le point P%1 affiche le message: %2").arg(j).arg(words);
  }
  auto f = Figure::read(test::figureText(o, after));
  ASSERT_TRUE(f);
  Screen s{*f, {3840, 2160}};
  s.paint();
  const PaintPlan& plan = s.renderer.plan();
  int shown = 0;
  double spent = 0;
  for (int i = 0; i < s.figure.size(); ++i) {
    shown += plan.has(i, PaintPlan::Message) ? 1 : 0;
    spent += plan.spent[static_cast<size_t>(i)].messages;
  }
  EXPECT_GE(plan.left.messages, 0);
  EXPECT_LE(spent, PaintBudget{}.messages);
  EXPECT_LT(shown, 50);
}

TEST(PaintBudget, LinesAndPolygonsFarOutsideReachQtCutToTheArea) {
  // Drawn by Qt's own engine (a picture, as a printed page or a drawing is
  // made): nothing it is given lies far outside the area.
  QStringList o =
      point("A", -1e9, -1e9) + point("B", 1e9, -5e8) + point("C", 0, 1e9) + point("D", 0, 0) + point("E", 1, 1);
  o << "s segment [AB]"
    << "d droite (DE)"
    << "q polygone ABC"
    << "   Bleu, plein, trait épais";
  const Figure f = read(o);
  QPicture picture;
  {
    QPainter qp(&picture);
    paintFigure(qp, QRectF(0, 0, 800, 600), f, WorldRect{-10, 10, -8, 8}, {229, 229, 229});
  }
  const QRect drawn = picture.boundingRect();
  EXPECT_TRUE(QRect(-200, -200, 1200, 1000).contains(drawn))
      << drawn.x() << " " << drawn.y() << " " << drawn.width() << " " << drawn.height();
}

TEST(MarkMasks, AMarkComingBackFindsItsMasksAndManyPlacesStayWithinABoundOfMemory) {
  MarkSprites marks;
  Rasterizer r;
  r.setGuard(QRectF(-64, -64, 128, 128));
  const auto masks = [](const MarkSprites::Sprite& s) {
    const auto n = static_cast<std::size_t>(s.box.width()) * static_cast<std::size_t>(s.box.height());
    return std::make_pair(std::vector<std::uint8_t>(s.inside, s.inside + n),
                          std::vector<std::uint8_t>(s.rim, s.rim + n));
  };
  const auto first = masks(marks.get(Mark::Thick, {0.25, 0.5}, 11.5, 1.45, r));
  // A travel's worth of places, then back to the first.
  for (int i = 1; i <= 500; ++i) marks.get(Mark::Thick, {i / 501.0, 0.5}, 11.5, 1.45, r);
  const std::size_t held = marks.bytes();
  const MarkSprites::Sprite& again = marks.get(Mark::Thick, {0.25, 0.5}, 11.5, 1.45, r);
  EXPECT_EQ(marks.bytes(), held) << "made again";
  EXPECT_EQ(masks(again), first);
  // Many more than fit: made again when asked, the same.
  for (int i = 0; i < 20000; ++i) {
    marks.get(i % 2 ? Mark::Thick : Mark::Thin, {(i % 997) / 997.0, (i % 991) / 991.0}, 11.5, 1.45, r);
    ASSERT_LE(marks.bytes(), std::size_t(2) << 20);
  }
  EXPECT_EQ(masks(marks.get(Mark::Thick, {0.25, 0.5}, 11.5, 1.45, r)), first);
}
