// The window's model of its frame and state: one Resize per change, raised
// inside the write that made it, nested when the write comes from a Resize;
// changes from outside raise it once, echoes of the form's own writes never.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/window_system.h"
#include "tests/shots.h"

namespace lv {
namespace {

class AppWindow : public Form {
 public:
  std::vector<QString> log;
  std::function<void()> onResize;
  std::vector<std::pair<float, float>> moves;

 protected:
  void Form_Resize() override {
    log.push_back(QStringLiteral("resize %1x%2 state %3").arg(Width()).arg(Height()).arg(WindowState()));
    if (onResize) onResize();
  }
  void Form_MouseMove(short, short, float x, float y) override { moves.emplace_back(x, y); }
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::simulate(1280, 1024); }
  void TearDown() override { Screen::simulate(0, 0); }
};

TEST_F(FormTest, EachSizeWriteRaisesOneResizeInsideTheWriteAndAnUnchangedValueNone) {
  AppWindow f;
  f.setWidth(9000);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0], QStringLiteral("resize 9000x%1 state 0").arg(f.Height()));
  f.setWidth(9000);
  f.setLeft(300);  // a move is not a resize
  f.setTop(150);
  EXPECT_EQ(f.log.size(), 1u);
  f.setHeight(6000);
  EXPECT_EQ(f.log.size(), 2u);
  EXPECT_FLOAT_EQ(f.Width(), 9000);
  EXPECT_FLOAT_EQ(f.Height(), 6000);
  EXPECT_FLOAT_EQ(f.Left(), 300);
  EXPECT_EQ(f.widget()->width(), 600);
  EXPECT_EQ(f.widget()->height(), 400);
}

TEST_F(FormTest, AWriteFromInsideAResizeRunsAWholeNestedResizeBeforeTheOuterGoesOn) {
  AppWindow f;
  f.setHeight(6000);
  f.log.clear();
  int depth = 0;
  f.onResize = [&] {
    ++depth;
    f.log.push_back(QStringLiteral("enter %1").arg(depth));
    if (f.Width() > 12000) f.setWidth(12000);  // a limit, as the layout keeps
    f.log.push_back(QStringLiteral("leave %1 at %2").arg(depth).arg(f.Width()));
    --depth;
  };
  f.setWidth(15000);
  const std::vector<QString> expected = {
      QStringLiteral("resize 15000x6000 state 0"), QStringLiteral("enter 1"),
      QStringLiteral("resize 12000x6000 state 0"), QStringLiteral("enter 2"),
      QStringLiteral("leave 2 at 12000"),          QStringLiteral("leave 1 at 12000")};
  EXPECT_EQ(f.log, expected);
}

TEST_F(FormTest, SingleSizesAreKeptAsWrittenWithoutAFrame) {
  AppWindow f;
  f.setWidth(12800.0f + 1.0f / 3);
  EXPECT_FLOAT_EQ(f.Width(), 12800.0f + 1.0f / 3);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), f.Width());
  EXPECT_FLOAT_EQ(f.ScaleHeight(), f.Height());
}

TEST_F(FormTest, MaximizeTakesTheScreensAreaOnceAndRestoreGivesBackTheSize) {
  AppWindow f;
  f.setWidth(9000);
  f.setHeight(6000);
  f.setLeft(450);
  f.Show();
  f.log.clear();
  f.setWindowState(vbMaximized);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0], QStringLiteral("resize 19200x15360 state 2"));
  EXPECT_FLOAT_EQ(f.Left(), 0);
  QApplication::processEvents();  // no echo comes later
  EXPECT_EQ(f.log.size(), 1u);
  // A maximized window keeps its size whatever is written.
  f.setWidth(7000);
  EXPECT_FLOAT_EQ(f.Width(), 19200);
  f.setWindowState(vbNormal);
  QApplication::processEvents();
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.log[1], QStringLiteral("resize 9000x6000 state 0"));
  EXPECT_FLOAT_EQ(f.Left(), 450);
  EXPECT_FLOAT_EQ(f.Width(), 9000);
}

TEST_F(FormTest, MinimizeRaisesOneResizeInTheMinimizedState) {
  AppWindow f;
  f.Show();
  f.log.clear();
  f.setWindowState(vbMinimized);
  QApplication::processEvents();
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_TRUE(f.log[0].endsWith(QStringLiteral("state 1")));
  f.setWindowState(vbMinimized);
  EXPECT_EQ(f.log.size(), 1u);
}

TEST_F(FormTest, ASizeChangeFromOutsideRaisesOneResizeAndTheModelFollows) {
  AppWindow f;
  f.setWidth(9000);
  f.setHeight(6000);
  f.Show();
  QApplication::processEvents();
  f.log.clear();
  f.widget()->resize(700, 500);  // as a frame drag would
  QApplication::processEvents();
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 700 * 15);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 500 * 15);
  EXPECT_GE(f.Width(), f.ScaleWidth());  // the frame, if any, counts
}

TEST_F(FormTest, PointerMovesReachTheFormOnlyOverItsBareClientArea) {
  AppWindow f;
  f.setWidth(9000);
  f.setHeight(6000);
  PictureBox box(f);
  box.Move(1500, 1500, 1500, 1500);
  Label label(f);
  label.Move(4500, 1500, 1500, 300);
  f.Show();
  auto move = [](QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  move(f.widget(), QPoint(20, 30));
  move(box.widget(), QPoint(5, 5));
  move(label.widget(), QPoint(5, 5));
  ASSERT_EQ(f.moves.size(), 1u);
  EXPECT_FLOAT_EQ(f.moves[0].first, 300);
  EXPECT_FLOAT_EQ(f.moves[0].second, 450);
}

TEST(Buttons, CaptionsOfTwoLinesAndNamesAScreenReaderSpeaks) {
  Form f;
  CommandButton mode(f), end(f);
  mode.setCaption(QStringLiteral("Voir\rl'animation"));
  EXPECT_EQ(mode.Caption(), QStringLiteral("Voir\rl'animation"));
  EXPECT_EQ(mode.accessibleName(), QStringLiteral("Voir l'animation"));
  end.setFontName(QStringLiteral("Webdings"));
  end.setCaption(QStringLiteral("r"));
  end.setToolTipText(QStringLiteral(" Quitter "));
  EXPECT_EQ(end.Caption(), QStringLiteral("r"));
  EXPECT_EQ(end.accessibleName(), QStringLiteral("Quitter"));
  int clicks = 0;
  end.onClick = [&] { ++clicks; };
  end.click();
  EXPECT_EQ(clicks, 1);
}

TEST(Buttons, WindowGlyphsAreDrawnWithSharpLinesAtAnySize) {
  Form f;
  for (const char* cap : {"r", "1", "2", "0"}) {
    CommandButton b(f);
    b.Move(0, 0, 270, 285);
    b.setBackColor(RGB(224, 224, 224));
    b.setFontName(QStringLiteral("Webdings"));
    b.setFontSize(8.25);
    b.setCaption(QString::fromLatin1(cap));
    const QImage img = b.widget()->grab().toImage();
    int black = 0;
    for (int y = 3; y < img.height() - 3; ++y)
      for (int x = 3; x < img.width() - 3; ++x)
        if (img.pixelColor(x, y).lightness() < 100) ++black;
    EXPECT_GT(black, 4) << cap;  // a glyph, not a letter of some fallback font
    test::keepForALook(img, QStringLiteral("glyph-%1").arg(QString::fromLatin1(cap)));
  }
}

TEST(Labels, AutoSizeFitsTheCaptionAtOnceAndOffKeepsThatSize) {
  Form f;
  Label l(f);
  l.Move(105, 195, 645, 195);
  l.setFontName(QStringLiteral("Arial"));
  l.setFontSize(8.25);
  l.setCaption(QStringLiteral("Construction"));
  l.setAutoSize(true);
  const Twips w = l.Width();
  EXPECT_NE(w, 645);
  l.setAutoSize(false);
  l.setFontSize(16);
  EXPECT_FLOAT_EQ(l.Width(), w);
  l.setAutoSize(true);
  EXPECT_GT(l.Width(), 1.5 * w);
}

TEST(Focus, SetFocusOnAPictureBoxTakesItFromTheButtons) {
  Form f;
  CommandButton b(f);
  PictureBox p(f);
  f.Show();
  b.SetFocus();
  EXPECT_TRUE(b.hasFocus());
  p.SetFocus();
  EXPECT_TRUE(p.hasFocus());
  EXPECT_FALSE(b.hasFocus());
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Run on a screen whose windows get a frame (the framed offscreen run): a
// frame known only once the window shows keeps the form's outer size, and
// the smaller client area is laid out once.
TEST(WindowFrame, AFrameThatAppearsOnShowKeepsTheOuterSizeAndShrinksTheClientArea) {
  AppWindow f;
  f.setWidth(9000);
  f.setHeight(6000);
  f.log.clear();
  f.Show();
  QApplication::processEvents();
  if (f.widget()->frameGeometry() == f.widget()->geometry()) GTEST_SKIP() << "no frame on this screen";
  const int l = f.widget()->geometry().left() - f.widget()->frameGeometry().left();
  const int r = f.widget()->frameGeometry().right() - f.widget()->geometry().right();
  EXPECT_FLOAT_EQ(f.Width(), 9000);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 9000 - 15 * (l + r));
  EXPECT_EQ(f.widget()->frameGeometry().width(), 600);
  EXPECT_EQ(f.log.size(), 1u);
  // Later writes keep counting the frame.
  f.setWidth(10500);
  EXPECT_EQ(f.widget()->frameGeometry().width(), 700);
  EXPECT_EQ(f.log.size(), 2u);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Under a window manager: the offscreen screen carries out window states as
// one would (at once), and the form leaves them to it. A change the manager
// makes of its own shows in WindowState at once and raises one Resize once
// its events have come in.
class ManagedWindow : public AppWindow {
 public:
  int outsideChanges = 0;

 protected:
  void windowStateChangedOutside() override { ++outsideChanges; }
};

class UnderAWindowManager : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    windowsystem::simulateManager(1);
    f.setWidth(9000);
    f.setHeight(6000);
    f.setLeft(450);
    f.Show();
    QApplication::processEvents();
    f.log.clear();
  }
  void TearDown() override {
    windowsystem::simulateManager(-1);
    FormTest::TearDown();
  }
  SimulatedClock clock;
  ScopedClock installed{clock};
  ManagedWindow f;
};

TEST_F(UnderAWindowManager, TheFormsMaximizeAndRestoreGoThroughItWithOneResizeEach) {
  f.setWindowState(vbMaximized);
  EXPECT_TRUE(f.widget()->windowState() & Qt::WindowMaximized);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0], QStringLiteral("resize 19200x15360 state 2"));
  f.setWindowState(vbNormal);
  EXPECT_FALSE(f.widget()->windowState() & Qt::WindowMaximized);
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.log[1], QStringLiteral("resize 9000x6000 state 0"));
  EXPECT_FLOAT_EQ(f.Left(), 450);
  clock.advance(2);  // no late answer, no fallback
  QApplication::processEvents();
  EXPECT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.outsideChanges, 0);
}

TEST_F(UnderAWindowManager, AMaximizedWindowIsAskedToMinimizeAsMaximizedStill) {
  // Asked for alone, Minimized would un-maximize the window first, which a
  // manager shows on its way to hiding it.
  f.setWindowState(vbMaximized);
  f.setWindowState(vbMinimized);
  EXPECT_EQ(f.WindowState(), vbMinimized);
  EXPECT_EQ(f.widget()->windowState(), Qt::WindowMinimized | Qt::WindowMaximized);
  f.widget()->setWindowState(Qt::WindowMaximized);  // the task bar gives it back
  EXPECT_EQ(f.WindowState(), vbMaximized);
}

TEST_F(FormTest, ACompositorThatTellsNoRoomOpensAWindowAsLargeAsTheScreenMaximizedInItsAnswer) {
  windowsystem::simulateManager(2);
  SimulatedClock clock;
  ScopedClock installed(clock);
  struct Case {
    const char* what;
    Twips width, height;
    int opens;
  };
  for (const Case& c : {Case{"the start-up's size", 1280 * 15, 1023 * 15, vbMaximized},
                        Case{"as wide as the screen", 1280 * 15, 600 * 15, vbMaximized},
                        Case{"smaller than the screen", 900 * 15, 600 * 15, vbNormal}}) {
    ManagedWindow f;
    f.setWidth(c.width);
    f.setHeight(c.height);
    f.log.clear();
    f.Show();
    QApplication::processEvents();
    EXPECT_EQ(f.WindowState(), c.opens) << c.what;
    EXPECT_EQ(f.outsideChanges, c.opens == vbMaximized ? 1 : 0) << c.what;
    if (c.opens != vbMaximized) continue;
    // Laid out once, at the size of the answer, before the window is drawn.
    ASSERT_EQ(f.log.size(), 1u) << c.what;
    EXPECT_EQ(f.log[0], QStringLiteral("resize 19200x15360 state 2")) << c.what;
    // Restored, no larger than that room.
    f.setWindowState(vbNormal);
    clock.advance(1);
    QApplication::processEvents();
    EXPECT_EQ(f.WindowState(), vbNormal) << c.what;
    EXPECT_LE(f.Width(), 19200) << c.what;
    EXPECT_LE(f.Height(), 15360) << c.what;
  }
  windowsystem::simulateManager(-1);
}

TEST_F(UnderAWindowManager, ItsOwnChangesShowInWindowStateAtOnceAndRaiseOneResize) {
  struct Change {
    Qt::WindowState by;
    int state;
    const char* resize;
  };
  for (const Change& c : {Change{Qt::WindowMaximized, vbMaximized, "resize 19200x15360 state 2"},
                          Change{Qt::WindowNoState, vbNormal, "resize 9000x6000 state 0"},
                          Change{Qt::WindowFullScreen, vbMaximized, "resize 19200x15360 state 2"},
                          Change{Qt::WindowNoState, vbNormal, "resize 9000x6000 state 0"},
                          Change{Qt::WindowMinimized, vbMinimized, "resize 9000x6000 state 1"},
                          Change{Qt::WindowNoState, vbNormal, "resize 9000x6000 state 0"}}) {
    f.log.clear();
    const int before = f.outsideChanges;
    f.widget()->setWindowState(c.by);  // the window manager's button, title bar or shortcut
    EXPECT_EQ(f.WindowState(), c.state) << c.resize;
    EXPECT_EQ(f.outsideChanges, before + 1) << c.resize;
    clock.advance(1);
    QApplication::processEvents();
    ASSERT_EQ(f.log.size(), 1u) << c.resize;
    EXPECT_EQ(f.log[0], QString::fromLatin1(c.resize));
  }
}

TEST_F(UnderAWindowManager, AStreamOfSizesFromAFrameDragIsLaidOutAsItComesNotOncePerEvent) {
  for (int w = 700; w < 760; w += 10) f.widget()->resize(w, 500);
  EXPECT_TRUE(f.log.empty());
  clock.advance(0.05);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 750 * 15);
  f.widget()->resize(800, 520);
  clock.advance(0.05);
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 520 * 15);
}

}  // namespace
}  // namespace lv
