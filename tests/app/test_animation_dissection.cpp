// A hundred cycles of the animation with the real dissection figure, on
// simulated time: k stays within its range, at each end every piece lies
// exactly on its place, and the memory of the process stays as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "activity/animation.h"
#include "app/start.h"
#include "component/component.h"
#include "platform/clock.h"
#include "tests/geometry/figures.h"
#include "tests/sanitizers.h"

namespace lv::test {
namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

class AnimationDissection : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::simulate(1280, 1024);
    form = createWindow();
    form->Load();
    figureComponent = dynamic_cast<component::Component*>(form->Figure.component());
    ASSERT_NE(figureComponent, nullptr);
  }
  void TearDown() override {
    form.reset();
    Screen::simulate(0, 0);
  }
  // Whether each piece lies exactly on its place, its snapped handle on its
  // a-point ('a') or its b-point ('b').
  bool piecesOn(char place) const {
    for (int n = 1; n <= 5; ++n) {
      const auto handle = figureComponent->figure().point(QStringLiteral("g0%1").arg(n));
      const auto target = figureComponent->figure().point(QStringLiteral("%1%2").arg(place).arg(n, 2, 10, QChar(u'0')));
      if (!handle || !target || handle->x != target->x || handle->y != target->y) return false;
    }
    return true;
  }
  SimulatedClock simClock;
  ScopedClock installed{simClock};
  std::unique_ptr<Form1> form;
  component::Component* figureComponent = nullptr;
};

TEST_F(AnimationDissection, AHundredCyclesStayInRangeAndEndExactlyOnThePlaces) {
  form->Command1.click();
  int ends = 0;
  long rssAfterWarmUp = 0;
  double kDepart = form->KDepart;
  // A hundred cycles: two hundred ends, up and down; well within 3000 s.
  while (ends < 200 && simClock.now() < 3000) {
    simClock.advance(0.5);
    const int k = animation::readK(form->Figure.textecourant());
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 500);
    if (form->KDepart != kDepart) {
      // The watch turned the travel: the pieces rest at the end they reached.
      kDepart = form->KDepart;
      ++ends;
      EXPECT_TRUE(piecesOn(kDepart == 500 ? 'b' : 'a')) << "end " << ends;
      if (ends == 20) rssAfterWarmUp = residentKiB();
    }
  }
  EXPECT_EQ(ends, 200);
  // Under AddressSanitizer the quarantine of freed memory grows the process.
  if (!lv::test::kAddressSanitizer) {
    EXPECT_LT(residentKiB() - rssAfterWarmUp, 2048) << "KiB grown over 90 cycles";
  }
  // Back to the activity: the pieces are free again, at their places at creation.
  form->Command1.click();
  EXPECT_EQ(animation::readK(form->Figure.textecourant()), static_cast<int>(form->KDepart));
  EXPECT_TRUE(form->Figure.textecourant().contains(QStringLiteral("\r\nka = 0\r\n")));
}

TEST_F(AnimationDissection, TheFixedPartsDoNotMoveByAPixelFromTheClickToTheWayBack) {
  // Where the triangle, its squares and its cuts are drawn: the view of the
  // frame on the component's area, and the points on it.
  const QRectF area(figureComponent->widget()->rect());
  auto where = [&] {
    const geometry::View view(figureComponent->world(), area);
    std::vector<QPointF> at;
    for (const char* p : {"O", "U", "F", "R", "T", "P", "L", "E", "S", "N", "M", "K"})
      at.push_back(view.toPixels(*figureComponent->figure().point(QString::fromLatin1(p))));
    return at;
  };
  const geometry::WorldRect creation = figureComponent->world();
  const std::vector<QPointF> fixed = where();

  form->Command1.click();  // ka = 1, key R, k from 0, key A
  while (animation::readK(form->Figure.textecourant()) < 250) simClock.advance(0.02);
  EXPECT_EQ(animation::readK(form->Figure.textecourant()), 250);
  EXPECT_EQ(figureComponent->world(), creation);
  EXPECT_EQ(where(), fixed);
  EXPECT_EQ(QRectF(figureComponent->widget()->rect()), area);

  form->Command1.click();  // back: the whole text with ka = 0
  EXPECT_TRUE(form->Figure.textecourant().contains(QStringLiteral("\r\nka = 0\r\n")));
  EXPECT_EQ(figureComponent->world(), creation);
  EXPECT_EQ(where(), fixed);
}

TEST_F(AnimationDissection, AfterClicksAndModeSwitchesTheWindowIsPixelForPixelAsAtTheStart) {
  // The window active, as on a desktop: the focus is real.
  form->widget()->activateWindow();
  QApplication::setActiveWindow(form->widget());
  QApplication::processEvents();
  const QImage start = form->widget()->grab().toImage();
  auto differing = [&] {
    QApplication::processEvents();
    const QImage now = form->widget()->grab().toImage();
    if (now.size() != start.size()) return -1;
    int n = 0;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x) n += now.pixel(x, y) != start.pixel(x, y);
    return n;
  };
  for (int round = 1; round <= 3; ++round) {
    form->Command1.click();
    simClock.advance(0.5);
    form->Command1.click();  // back to the activity, the logo holding the focus
    ASSERT_TRUE(form->PictLogo.hasFocus());
    EXPECT_EQ(differing(), 0) << "after " << round << " switches there and back";
  }
  form->CommandAgrandir.click();
  form->CommandAgrandir.click();
  EXPECT_EQ(differing(), 0) << "after maximize and restore";
}

}  // namespace
}  // namespace lv::test
