// A repetition's step painted again from the picture an earlier step left
// where everything it would paint is the same: what painting it gives,
// pixel for pixel; and a step that would paint anything else is painted.
// A picture is kept the second time its step is painted.
// Here through the renderer's own image (a painter clipped to the region);
// into the window's pixels, over the activity's travels, in
// tests/activity/test_dissection_repaint.cpp.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <vector>

#include "component/qt_painter.h"
#include "geometry/figure.h"
#include "geometry/view.h"
#include "tests/geometry/figures.h"

using namespace lv::component;
using namespace lv::geometry;

TEST(StepPictures, AStepComingBackIsShownFromItsPictureAndOneGoingTheOtherWayIsPainted) {
  // A triangle moved by a number that is not drawn: the steps up and down
  // between two values of k repaint the same rectangles, with the triangle
  // at either end; nothing else drawn moves.
  auto figure = test::readObjects({
      "k entier libre de [0,40]",
      "   Objet libre k, paramètre: 0",
      "A point libre",
      "   Objet libre A, coordonnées: 0, 0",
      "B = A + (2, 0)",
      "C = A + (0, 2)",
      "D = A + (0.05*k, 0.02*k)",
      "   Non dessiné",
      "t = D - A",
      "q polygone ABC translaté de t",
      "   Couleur (255,255,128), plein",
      "s polygone ABC",
      "   Vert",
  });
  ASSERT_TRUE(figure);
  Figure& f = *figure;
  const QSize size(300, 200);
  const WorldRect world = fitWorld(f);
  const Rgb background{229, 229, 229};
  const int k = f.find("k");
  {
    f.setParameter(k, 0);
    f.evaluate();
    f.clearChanges();
    FigureRenderer renderer;
    QImage pixels(size, QImage::Format_RGB32);
    {
      QPainter qp(&pixels);
      qp.setClipRect(pixels.rect());
      renderer.paint(qp, size, f, world, background);
      renderer.finish(qp);
    }
    // The first round paints every step, the second keeps their pictures,
    // the third shows them.
    for (int round = 0; round < 3; ++round) {
      const long before = renderer.pictures().shown();
      for (int step = 1; step <= 80; ++step) {
        f.setParameter(k, step <= 40 ? step : 80 - step);
        f.evaluate();
        std::vector<QRect> rects;
        ASSERT_TRUE(renderer.damage(size, f, world, f.changes(), rects));
        f.clearChanges();
        QRegion region;
        for (const QRect& r : rects) region += r;
        {
          QPainter qp(&pixels);
          qp.setClipRegion(region);
          renderer.paint(qp, size, f, world, background, &region, true);
          renderer.finish(qp);
        }
        QImage whole(size, QImage::Format_RGB32);
        {
          QPainter qp(&whole);
          paintFigure(qp, QRectF(QPointF(0, 0), QSizeF(size)), f, world, background);
        }
        ASSERT_EQ(pixels, whole) << "round " << round << ", step " << step;
      }
      EXPECT_EQ(renderer.pictures().shown() - before, round < 2 ? 0 : 80) << round;
    }
  }
}
