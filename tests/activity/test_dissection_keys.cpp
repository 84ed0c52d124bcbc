// The dissection from the keyboard: at every size and density of the figure
// a plain arrow step is small enough that a handle walked past its place
// falls into it, and at least a device pixel; a large step stops level with
// a place it would pass, on the place when the handle lies level with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "activity/dissection.h"
#include "component/canvas.h"
#include "component/component.h"
#include "geometry/places.h"
#include "geometry/view.h"
#include "platform/clock.h"
#include "tests/child_process.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

const char* const kHandles[] = {"c01", "c02", "c03", "c04", "c05"};
const char* const kSnapped[] = {"g01", "g02", "g03", "g04", "g05"};

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = static_cast<Canvas*>(c.widget());
    canvas->resize(900, 600);
    canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
    QApplication::setActiveWindow(canvas);
  }
  Vec2 point(const char* name) const { return *c.figure().point(QString::fromLatin1(name)); }
  void put(const char* handle, Vec2 at) {
    c.executeligne(QStringLiteral("Objet libre %1, coordonnées: %2, %3")
                       .arg(QString::fromLatin1(handle))
                       .arg(at.x, 0, 'g', 17)
                       .arg(at.y, 0, 'g', 17));
  }
  void take(const char* handle) { canvas->focusPoint(c.figure().find(QString::fromLatin1(handle))); }
  void press(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(canvas, k, m); }

  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  Component c{lv::dissectionSettings()};
  Canvas* canvas = nullptr;
};

// A figure of a size on a screen of a density.
struct Density {
  double dpr;
  std::vector<QSize> sizes;
};

void PrintTo(const Density& d, std::ostream* os) { *os << "density " << d.dpr; }

class Steps : public Keys, public ::testing::WithParamInterface<Density> {};

}  // namespace

TEST_P(Steps, APlainStepNeverPassesOverASnappingWindowAndIsAtLeastADevicePixel) {
  const Density& d = GetParam();
  if (!lv::test::inChild()) {
    lv::test::runOnScreen(3840, 2160, d.dpr);
    return;
  }
  ASSERT_DOUBLE_EQ(canvas->devicePixelRatioF(), d.dpr);
  for (const QSize& size : d.sizes) {
    canvas->resize(size);
    SCOPED_TRACE(testing::Message() << size.width() << " × " << size.height());
    for (int piece = 0; piece < 5; ++piece) {
      const int h = c.figure().find(QString::fromLatin1(kHandles[piece]));
      const double scale = View(c.world(), QRectF(canvas->rect())).scale();
      // One pixel, at the smallest figure, is wider than the window: then a
      // device pixel.
      EXPECT_GE(canvas->plainStep(h) * d.dpr, 1 - 1e-9);
      for (const Place& place : placesOf(c.figure(), h)) {
        EXPECT_LE(canvas->plainStep(h) / scale, std::max(place.within, 1 / d.dpr / scale) + 1e-12);
        // Walked across the place, level with it or off by just under half
        // its window, the handle falls into it on the way.
        for (const double off : {0.0, place.within * 0.49}) {
          put(kHandles[piece], place.at + Vec2{-0.3, off});
          take(kHandles[piece]);
          bool fell = false;
          for (int k = 0; k < 1000 && point(kHandles[piece]).x < place.at.x + 0.3; ++k) {
            const double was = point(kHandles[piece]).x;
            press(Qt::Key_Right);
            EXPECT_NEAR(point(kHandles[piece]).x - was, canvas->plainStep(h) / scale, 1e-9);
            fell = fell || point(kSnapped[piece]) == place.at;
          }
          EXPECT_TRUE(fell) << kHandles[piece] << " past " << c.figure().node(place.target).name.toStdString()
                            << " off by " << off;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Steps,
                         ::testing::Values(Density{1, {{240, 160}, {600, 400}, {900, 600}, {1500, 1000}}},
                                           Density{1.5, {{360, 240}, {1200, 800}}},
                                           Density{2, {{240, 160}, {900, 600}, {2400, 1600}}},
                                           Density{3, {{600, 400}, {1200, 800}}}));

TEST_F(Keys, ALargeStepStopsLevelWithAPlaceItWouldPassAndOnAPlaceItCrosses) {
  const Vec2 b01 = point("b01"), a01 = point("a01");
  const double step = canvas->largeStep() / View(c.world(), QRectF(canvas->rect())).scale();
  ASSERT_GT(step, 0.5);
  // Level with its place, less than a step away: on it, the piece in FUSE.
  put("c01", b01 + Vec2{0.5, 0});
  take("c01");
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(point("c01"), b01);
  EXPECT_EQ(point("g01"), b01);
  // From afar and off its level: whole steps, then a stop level with it,
  // then on it from above.
  put("c01", b01 + Vec2{2 * step + 0.25, 1.5});
  press(Qt::Key_Left, Qt::ShiftModifier);
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_NEAR(point("c01").x, b01.x + 0.25, 1e-9);
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(point("c01").x, b01.x);
  EXPECT_EQ(point("c01").y, b01.y + 1.5);
  press(Qt::Key_Down, Qt::ShiftModifier);
  if (step < 1.5) press(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(point("g01"), b01);
  // The other place on the way stops it too, and the next step goes on.
  put("c01", Vec2{a01.x + 0.25, b01.y});
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(point("c01").x, a01.x);
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_NEAR(point("c01").x, a01.x - step, 1e-9);
  // A plain step stops at nothing.
  press(Qt::Key_Right);
  EXPECT_NEAR(
      point("c01").x,
      a01.x - step + canvas->plainStep(c.figure().find("c01")) / View(c.world(), QRectF(canvas->rect())).scale(), 1e-9);
}
