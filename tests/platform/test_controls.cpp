// How the runtime's buttons look on the screen's own pixels: at every
// density, wherever a button lies, its frame is made of whole device pixels.
// Each density is a screen scale given to a process of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "tests/child_process.h"

namespace lv {
namespace {

class ButtonFrame : public ::testing::TestWithParam<double> {};

TEST_P(ButtonFrame, IsWholeDeviceLinesAtEveryDensityWhereverTheButtonLies) {
  const double scale = GetParam();
  if (!test::inChild()) {
    // A plain screen, scaled: the high-density run's screen would scale it
    // twice.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false, "screens": [{"name": "s0",
                  "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    test::runInChild(env);
    return;
  }
  Form f;
  f.setWidth(9000);
  f.setHeight(3000);
  // Lefts and tops of every remainder at a density of 1.25 to 3, and sizes
  // as the corner buttons take them.
  std::vector<std::unique_ptr<CommandButton>> buttons;
  for (int k = 0; k < 8; ++k) {
    auto b = std::make_unique<CommandButton>(f);
    b->Move(15 * (10 + 31 * k), 15 * (5 + k), 15 * (19 + k % 3), 15 * (18 + k % 4));
    b->setBackColor(RGB(224, 224, 224));
    b->setFontName(QStringLiteral("Webdings"));
    b->setCaption(QStringLiteral("1"));
    buttons.push_back(std::move(b));
  }
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
  QApplication::processEvents();
  ASSERT_DOUBLE_EQ(f.widget()->devicePixelRatioF(), scale);
  QPaintDevice* device = f.widget()->backingStore()->paintDevice();
  ASSERT_TRUE(device && device->devType() == QInternal::Image);
  const QImage shown = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
  const QRgb light = qRgb(255, 255, 255), dark = qRgb(64, 64, 64);
  const int t = std::max(1, static_cast<int>(std::lround(scale)));
  auto whole = [&](double v) { return static_cast<int>(std::lround(v * scale)); };
  for (const auto& b : buttons) {
    const QRect g = b->widget()->geometry();
    const int left = whole(g.left()), top = whole(g.top());
    const int right = whole(g.left() + g.width()) - 1, bottom = whole(g.top() + g.height()) - 1;
    for (int k = 0; k < t; ++k) {
      for (int x = left; x <= right - t; ++x) {
        ASSERT_EQ(shown.pixel(x, top + k), light) << "top, at " << x << " of a button at " << g.x() << ", " << g.y();
        ASSERT_EQ(shown.pixel(x + t, bottom - k), dark) << "bottom, at " << x << " of a button at " << g.x();
      }
      for (int y = top; y <= bottom - t; ++y) {
        ASSERT_EQ(shown.pixel(left + k, y), light) << "left, at " << y << " of a button at " << g.x() << ", " << g.y();
        ASSERT_EQ(shown.pixel(right - k, y + t), dark) << "right, at " << y << " of a button at " << g.x();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Densities, ButtonFrame, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                           return "x" + std::to_string(static_cast<int>(std::lround(i.param * 100)));
                         });

}  // namespace
}  // namespace lv
