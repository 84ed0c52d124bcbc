// What the pupil sees: the figure rendered at 1200 × 800 (and at twice the
// density), kept for a look when asked (tests/shots.h), with a few pixels
// checked: handles red, pieces in their colours, messages in dark green.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "activity/dissection.h"
#include "component/component.h"
#include "component/qt_painter.h"
#include "platform/clock.h"
#include "tests/pixels.h"
#include "tests/shots.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

const char* const kHandles[] = {"c01", "c02", "c03", "c04", "c05"};
const char* const kA[] = {"a01", "a02", "a03", "a04", "a05"};
const char* const kB[] = {"b01", "b02", "b03", "b04", "b05"};

class Screens : public ::testing::Test {
 protected:
  QImage shot(const char* name, double dpr = 1) {
    QImage img(QSize(1200, 800) * dpr, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    QPainter qp(&img);
    c.paint(qp, QRectF(0, 0, 1200, 800));
    qp.end();
    lv::test::keepForALook(img, QStringLiteral("figure-%1").arg(QString::fromLatin1(name)));
    return img;
  }
  QColor at(const QImage& img, Vec2 p, double dpr = 1) const {
    const QPointF px = View(c.world(), QRectF(0, 0, 1200, 800)).toPixels(p) * dpr;
    return img.pixelColor(px.toPoint());
  }
  void placeAll(const char* const* places, Vec2 off) {
    for (int p = 0; p < 5; ++p) {
      const Vec2 t = *c.figure().point(places[p]) + off;
      c.executeligne(QStringLiteral("Objet libre %1, coordonnées: %2, %3")
                         .arg(kHandles[p])
                         .arg(t.x, 0, 'g', 17)
                         .arg(t.y, 0, 'g', 17));
    }
  }
  // Whether some pixel of a band right of the message point has this colour.
  bool messageIn(const QImage& img, QColor colour) const {
    const View v(c.world(), QRectF(0, 0, 1200, 800));
    const QPointF p = v.toPixels({-6, 6.5});
    for (int x = int(p.x()); x < int(p.x()) + 300; ++x)
      for (int y = int(p.y()) - 15; y < int(p.y()) + 15; ++y)
        if (img.pixelColor(x, y) == colour) return true;
    return false;
  }
  // Whether the message shown at (-6, 6.5), rendered into an area of this
  // size, stands on one line and has nothing but its own letters on its
  // band.
  void expectMessageClean(const QString& message, QSizeF size, const char* name) {
    const QRectF area(QPointF(0, 0), size);
    QImage img(size.toSize(), QImage::Format_RGB32);
    QPainter qp(&img);
    c.paint(qp, area);
    const View view(c.world(), area);
    const QRectF band = messageBand(view, {-6, 6.5}, message, NamePlace::Right);
    // It fits: one line, as written, however messages wrap.
    EXPECT_EQ(messageLines(view, {-6, 6.5}, message, NamePlace::Right), QStringList{message}) << name;
    qp.end();
    lv::test::keepForALook(img, QStringLiteral("figure-%1").arg(QString::fromLatin1(name)));
    ASSERT_TRUE(area.contains(band)) << name;
    int off = 0;
    for (int y = int(band.top()); y < int(band.bottom()); ++y)
      for (int x = int(band.left()); x < int(band.right()); ++x)
        if (!lv::test::blendOf(img.pixelColor(x, y), grey, darkGreen)) ++off;
    EXPECT_EQ(off, 0) << name << ": pixels of something else on the message";
  }
  Component c{lv::dissectionSettings()};
  const QColor red{255, 0, 0}, darkGreen{0, 128, 0}, grey{229, 229, 229};
};

}  // namespace

TEST_F(Screens, AtCreationTheTriangleItsSquaresAndThePiecesBesideIt) {
  for (double dpr : {1.0, 2.0}) {
    const QImage img = shot(dpr == 1 ? "creation" : "creation-dpr2", dpr);
    EXPECT_EQ(img.size(), QSize(1200, 800) * dpr);
    for (const char* h : kHandles) EXPECT_EQ(at(img, *c.figure().point(h), dpr), red) << h;
    EXPECT_EQ(at(img, *c.figure().point("O"), dpr), red);
    // Inside the pieces beside the triangle, a little off their handles.
    EXPECT_EQ(at(img, *c.figure().point("c03") + Vec2{0, -0.3}, dpr), QColor(0, 255, 0));
    EXPECT_EQ(at(img, *c.figure().point("c05") + Vec2{0.5, 0.5}, dpr), QColor(255, 255, 128));
    EXPECT_EQ(at(img, *c.figure().point("c04") + Vec2{0.5, -0.3}, dpr), QColor(192, 192, 255));
    // The squares are outlines: the window's grey inside.
    EXPECT_EQ(at(img, *c.figure().point("a05"), dpr), grey);
    EXPECT_FALSE(messageIn(img, darkGreen));
  }
}

TEST_F(Screens, APieceSnappedIntoItsPlaceThenBothMessages) {
  const Vec2 a = *c.figure().point("a04");
  c.executeligne(
      QStringLiteral("Objet libre c04, coordonnées: %1, %2").arg(a.x + 0.02, 0, 'g', 17).arg(a.y - 0.01, 0, 'g', 17));
  QImage img = shot("snapped");
  EXPECT_EQ(at(img, a + Vec2{0.3, -0.3}), QColor(192, 192, 255));

  placeAll(kA, {0.015, 0.01});
  img = shot("message-squares-of-the-sides");
  EXPECT_TRUE(messageIn(img, darkGreen));
  EXPECT_EQ(at(img, *c.figure().point("a05") + Vec2{0.5, 0.5}), QColor(255, 255, 128));

  // The name of E stands where the message is written, at the sizes the
  // window gives the figure on 1600 × 900 and on 1366 × 768 screens.
  const QString squares = QString::fromUtf8("Les 5 pièces recouvrent les carrés des côtés de l'angle droit");
  const QString hypotenuse = QString::fromUtf8("Les 5 pièces recouvrent le carré de l'hypoténuse");
  expectMessageClean(squares, {1200, 800}, "message-squares-clean");
  expectMessageClean(squares, {861, 574}, "message-squares-1600x900");
  expectMessageClean(squares, {735, 490}, "message-squares-1366x768");

  placeAll(kB, {-0.01, 0.02});
  expectMessageClean(hypotenuse, {1200, 800}, "message-hypotenuse-clean");
  expectMessageClean(hypotenuse, {861, 574}, "message-hypotenuse-1600x900");
  img = shot("message-square-of-the-hypotenuse");
  EXPECT_TRUE(messageIn(img, darkGreen));
  EXPECT_EQ(at(img, *c.figure().point("b05") + Vec2{0.5, 0.5}), QColor(255, 255, 128));
  EXPECT_EQ(at(img, *c.figure().point("a05")), grey);
}

TEST_F(Screens, EveryPartOfTheFigureIsDrawnWithinOnePaintsBudgetOnEveryScreen) {
  // At the start and with each message shown, on the classroom's screen at
  // one and two device pixels a pixel, and on a small laptop's: the view's
  // plan holds every part a budget without bound would.
  struct Screen {
    QSize size;
    double dpr;
  };
  const Screen screens[] = {{{3840, 2160}, 1}, {{1920, 1080}, 2}, {{1366, 768}, 1}};
  for (int state = 0; state < 3; ++state) {
    if (state == 1) placeAll(kA, {0.015, 0.01});
    if (state == 2) placeAll(kB, {-0.01, 0.02});
    for (const Screen& s : screens) {
      SCOPED_TRACE(QStringLiteral("state %1 on %2 x %3 at %4")
                       .arg(state)
                       .arg(s.size.width())
                       .arg(s.size.height())
                       .arg(s.dpr)
                       .toStdString());
      QImage pixels(s.size * s.dpr, QImage::Format_RGB32);
      pixels.setDevicePixelRatio(s.dpr);
      FigureRenderer renderer;
      {
        QPainter qp(&pixels);
        renderer.paint(qp, s.size, c.figure(), c.world(), {229, 229, 229});
        renderer.finish(qp);
      }
      PaintPlan unbounded;
      unbounded.reset(static_cast<size_t>(c.figure().size()));
      unbounded.left = {1e18, 1e18, 1e18};
      LabelCache labels;
      const QRectF area(QPointF(0, 0), QSizeF(s.size));
      labels.setFont(labelFont(area));
      PaintScratch scratch;
      const View view(c.world(), area);
      QtPainter all(nullptr, view, drawingUnit(area), {229, 229, 229}, labels, scratch);
      all.setDensity(s.dpr);
      all.follow(&unbounded, true);
      drawFigure(c.figure(), all);
      EXPECT_EQ(renderer.plan().parts, unbounded.parts);
      if (state > 0) {
        const int message = static_cast<int>(std::count_if(unbounded.parts.begin(), unbounded.parts.end(),
                                                           [](std::uint8_t p) { return p & PaintPlan::Message; }));
        EXPECT_EQ(message, 1);
      }
    }
  }
}
