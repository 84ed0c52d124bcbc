// What the window shows of the figure after each change is what painting
// the whole figure gives, pixel for pixel, though only what changed is
// painted again: over a whole travel of the pieces and back, and after drags
// of O, U, F and of each piece. Read from the window's own pixels (the
// offscreen platform keeps them in an image); run again on screens of twice
// and one and a half times the density (test_activity_scaled_*).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "activity/dissection.h"
#include "component/canvas.h"
#include "component/component.h"
#include "platform/clock.h"
#include "tests/shots.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

const QString kKey = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche ");

// The share of the canvas each paint event covers.
struct PaintedShare : QObject {
  std::vector<double> shares;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      const auto* w = static_cast<QWidget*>(o);
      double area = 0;
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += double(r.width()) * r.height();
      shares.push_back(area / (double(w->width()) * w->height()));
    }
    return false;
  }
};

class Repaint : public ::testing::Test {
 protected:
  void SetUp() override {
    w = c.widget();
    w->resize(720, 480);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->installEventFilter(&painted);
    settle();
  }
  void TearDown() override { w->removeEventFilter(&painted); }

  void settle() { QCoreApplication::processEvents(); }

  // The window's pixels as they stand.
  QImage onScreen() {
    settle();
    QPaintDevice* device = w->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
  }
  // All of the figure painted at once, at the density of the window's pixels.
  QImage whole(double dpr) const {
    QImage img(QSize(w->width(), w->height()) * dpr, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    QPainter qp(&img);
    c.paint(qp, QRectF(0, 0, w->width(), w->height()));
    return img;
  }
  // Whether the window shows what a whole paint gives; saves both for a
  // look the first time they differ.
  ::testing::AssertionResult showsWhole(const QString& what) {
    const QImage shown = onScreen();
    if (shown.isNull()) return ::testing::AssertionFailure() << "the window's pixels are not in an image";
    const QImage want = whole(shown.devicePixelRatio());
    if (shown.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ at " << what.toStdString();
    if (shown == want) return ::testing::AssertionSuccess();
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) off += shown.pixel(x, y) != want.pixel(x, y);
    if (!saved_) {
      lv::test::keepForALook(shown, QStringLiteral("repaint-shown"));
      lv::test::keepForALook(want, QStringLiteral("repaint-whole"));
      saved_ = true;
    }
    return ::testing::AssertionFailure() << off << " pixels differ at " << what.toStdString();
  }
  QPoint at(const char* name) const {
    const View view(c.world(), QRectF(w->rect()));
    return view.toPixels(*c.figure().point(name)).toPoint();
  }
  QPoint pixelOf(Vec2 p) const { return View(c.world(), QRectF(w->rect())).toPixels(p).toPoint(); }

  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  Component c{lv::dissectionSettings()};
  QWidget* w = nullptr;
  PaintedShare painted;
  bool saved_ = false;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

TEST_F(Repaint, AWholeTravelUpAndBackShowsAtEachStepWhatAWholePaintShows) {
  ASSERT_TRUE(showsWhole("the start"));
  c.executeligne("ka = 1");
  c.executeligne("   Objet libre k, paramètre: 0");
  for (const char* key : {"A", "B"}) {
    c.executeligne(kKey + key);
    painted.shares.clear();
    for (int step = 1; step <= 510; ++step) {
      clock.advance(0.02);
      ASSERT_TRUE(showsWhole(QStringLiteral("step %1 of key %2").arg(step).arg(key)));
    }
    // Only the travelling piece is painted again at each step, apart from
    // the steps where a message comes or goes.
    ASSERT_GE(painted.shares.size(), 500u) << key;
    EXPECT_LT(median(painted.shares), 0.1) << key;
  }
  EXPECT_EQ(*c.figure().number("k"), 0);
}

TEST_F(Repaint, LaterTravelsAreShownFromTheirStepsPicturesAndAMovedTriangleIsPaintedAnew) {
  const FrameMemo& pictures = static_cast<Canvas*>(w)->renderer().pictures();
  c.executeligne("ka = 1");
  c.executeligne("   Objet libre k, paramètre: 0");
  auto travel = [&](const char* what) {
    for (const char* key : {"A", "B"}) {
      c.executeligne(kKey + key);
      for (int step = 1; step <= 510; ++step) {
        clock.advance(0.02);
        ASSERT_TRUE(showsWhole(QStringLiteral("%1, step %2 of key %3").arg(what).arg(step).arg(key)));
      }
    }
  };
  // The second travel keeps the pictures of the steps the first painted.
  travel("the first travel");
  travel("the second travel");
  const long kept = pictures.shown();
  travel("the third travel");
  // Most steps (all those whose pictures had room; at twice the density,
  // not all have).
  EXPECT_GT(pictures.shown() - kept, 510);
  // A triangle of other sides: pieces of other sizes, the same steps.
  const QPoint from = at("F");
  QTest::mousePress(w, Qt::LeftButton, {}, from);
  QTest::mouseMove(w, from + QPoint(0, -35));
  QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(0, -35));
  ASSERT_TRUE(showsWhole("F dropped"));
  travel("after F moved");
}

TEST_F(Repaint, AMinimizedWindowPaintsNothingWhileTheTravelGoesOnAndShowsWhereItIsOnceRestored) {
  c.executeligne("ka = 1");
  c.executeligne("   Objet libre k, paramètre: 0");
  c.executeligne(kKey + "A");
  for (int step = 1; step <= 50; ++step) clock.advance(0.02);
  settle();
  w->setWindowState(Qt::WindowMinimized);
  settle();
  painted.shares.clear();
  for (int step = 1; step <= 100; ++step) {
    clock.advance(0.02);
    settle();
  }
  EXPECT_TRUE(painted.shares.empty()) << painted.shares.size() << " paints while minimized";
  EXPECT_EQ(*c.figure().number("k"), 150);  // its clock went on
  w->setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(showsWhole("restored"));
  ASSERT_FALSE(painted.shares.empty());
  EXPECT_EQ(painted.shares.back(), 1.0);
  // And the travel goes on from there, a piece at a time.
  for (int step = 1; step <= 20; ++step) {
    clock.advance(0.02);
    ASSERT_TRUE(showsWhole(QStringLiteral("step %1 after").arg(step)));
  }
}

TEST_F(Repaint, DragsOfTheTriangleAndOfEachPieceShowWhatAWholePaintShows) {
  struct Drag {
    const char* point;
    const char* to;                 // a point whose place it is dragged to, or null
    QPoint by;                      // then so far beyond it
    const char* snapped = nullptr;  // the piece's snapped place, then at `to`
  };
  const Drag drags[] = {
      {"O", nullptr, {-40, 25}},     {"U", nullptr, {30, 0}},        {"F", nullptr, {0, -35}},
      {"c01", "a01", {0, 0}, "g01"}, {"c02", "b02", {1, -1}, "g02"}, {"c03", "a03", {60, 40}},
      {"c04", "b04", {0, 1}, "g04"}, {"c05", nullptr, {-80, 50}},    {"O", nullptr, {40, -25}},
  };
  for (const Drag& d : drags) {
    const QPoint from = at(d.point);
    const QPoint to = (d.to ? pixelOf(*c.figure().point(d.to)) : from) + d.by;
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) {
      QTest::mouseMove(w, from + (to - from) * i / 4);
      ASSERT_TRUE(showsWhole(QStringLiteral("%1 moved %2/4 of its way").arg(d.point).arg(i)));
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    ASSERT_TRUE(showsWhole(QStringLiteral("%1 dropped").arg(d.point)));
    if (d.snapped) {
      EXPECT_LT(distance(*c.figure().point(d.snapped), *c.figure().point(d.to)), 1e-9) << d.point;
    }
  }
}

TEST_F(Repaint, TheFocusRingFollowsItsPointAndLeavesNothingBehind) {
  auto* canvas = static_cast<Canvas*>(w);
  QApplication::setActiveWindow(w);
  w->clearFocus();
  w->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(canvas->focusRingShown());
  const QRectF first = canvas->focusRing(canvas->selected());
  for (int i = 0; i < 6; ++i) QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(w, Qt::Key_Tab);
  QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
  settle();
  EXPECT_NE(canvas->focusRing(canvas->selected()), first);
  w->clearFocus();
  EXPECT_FALSE(canvas->focusRingShown());
  EXPECT_TRUE(showsWhole("the ring gone"));
}

TEST_F(Repaint, ARegionMarkedFromOutsideIsPaintedAgainWithTheFigureUnderIt) {
  auto* canvas = static_cast<Canvas*>(w);
  painted.shares.clear();
  canvas->invalidate(QRectF(at("K"), QSizeF(30.5, 20.25)));
  ASSERT_TRUE(showsWhole("a marked region"));
  ASSERT_EQ(painted.shares.size(), 1u);
  EXPECT_LT(painted.shares[0], 0.01);
  canvas->invalidateAll();
  ASSERT_TRUE(showsWhole("all of it marked"));
  EXPECT_EQ(painted.shares.back(), 1.0);
}

TEST_F(Repaint, OnPixelsOfAnyKindAPartPaintedAgainIsWhatAWholePaintGivesThere) {
  // A widget painted onto an image of its own choosing (QWidget::render):
  // 32-bit pixels are painted directly, others through an image of the
  // figure's own whose part is copied.
  const double dpr = w->devicePixelRatioF();
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB16}) {
    SCOPED_TRACE(format);
    QImage img(w->size() * dpr, format);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    auto whole = [&] {
      QImage want(w->size() * dpr, format);
      want.setDevicePixelRatio(dpr);
      QPainter qp(&want);
      c.paint(qp, QRectF(0, 0, w->width(), w->height()));
      return want;
    };
    w->render(&img);
    ASSERT_EQ(img, whole());
    const QPoint from = at("c03");
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, from + QPoint(17, -9));
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(17, -9));
    settle();
    const QRect part(from - QPoint(70, 60), QSize(150, 110));
    w->render(&img, part.topLeft(), QRegion(part));
    const QImage want = whole();
    const QRect pixels(part.topLeft() * dpr, part.size() * dpr);
    int off = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
      for (int x = pixels.left(); x <= pixels.right(); ++x) off += img.pixel(x, y) != want.pixel(x, y);
    EXPECT_EQ(off, 0);
  }
}

TEST_F(Repaint, AMessageThatComesOrGoesPaintsAgainItsBandAndTheNamesItMovesAlone) {
  c.executeligne("ka = 1");
  c.executeligne("   Objet libre k, paramètre: 499");
  settle();
  // The last step of a travel brings the last piece in and the message;
  // the step back takes them away.
  for (const char* key : {"K", "L", "K"}) {
    painted.shares.clear();
    c.executeligne(kKey + key);
    ASSERT_TRUE(showsWhole(QStringLiteral("after key %1").arg(key)));
    ASSERT_FALSE(painted.shares.empty()) << key;
    double share = 0;
    for (double s : painted.shares) share += s;
    EXPECT_LT(share, 0.15) << key;
  }
  EXPECT_TRUE(c.figure().point("r01").has_value());
}
