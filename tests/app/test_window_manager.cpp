// The window under a real X11 window manager: the drawn buttons go through
// it, its own maximize shows on the drawn button at once, and each change
// raises one Resize. Run by tests/scripts/e2e_window_managers.sh under Xvfb
// with openbox and with xfwm4; skipped on any other screen.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/window_system.h"
#include "tests/app/fixture.h"

namespace lv::test {
namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(5000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class WindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !windowsystem::managesStates(nullptr))
      GTEST_SKIP() << "no X11 window manager";
    Screen::simulate(0, 0);
    form = std::make_unique<Form1>(std::make_unique<RecordingFigure>());
    form->Load();
    // The frame comes once the window is mapped; then nothing more moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame() != form->widget()->geometry(); }, 5000));
    QTest::qWait(300);
    // Some window managers (xfwm4) maximize a window as large as the screen
    // when it first shows: start each case from a normal window smaller than
    // the screen.
    if (form->WindowState() != vbNormal) {
      form->setWindowState(vbNormal);
      QTest::qWait(600);
    }
    form->setWidth(Screen::Width() * 3 / 4);
    form->setHeight(Screen::Height() * 3 / 4);
    QTest::qWait(400);
    ASSERT_EQ(form->WindowState(), vbNormal);
    id = QStringLiteral("0x%1").arg(form->widget()->winId(), 0, 16);
  }

  QRect frame() const { return form->widget()->frameGeometry(); }
  QString property(const char* name) const { return run(QStringLiteral("xprop"), {"-id", id, name}); }
  bool maximizedForTheManager() const {
    const QString s = property("_NET_WM_STATE");
    return s.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           s.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
  // ICCCM's WM_STATE: Iconic while the window manager keeps it hidden.
  bool iconic() const { return property("WM_STATE").contains(QLatin1String("Iconic")); }
  void wmctrl(const QStringList& args) const { run(QStringLiteral("wmctrl"), QStringList{"-i", "-r", id} + args); }
  // Waits for the Resize of one change, then a while more to see that no
  // second one follows.
  int resizesOfOneChange(int before) const {
    (void)QTest::qWaitFor([&] { return form->resizeCount() > before; }, 5000);
    QTest::qWait(400);
    return form->resizeCount() - before;
  }

  std::unique_ptr<Form1> form;
  QString id;
};

TEST_F(WindowManager, TheTitleBarIsAskedForTheCaptionAlone) {
  // Functions to move, resize, minimize and maximize; border, handles and
  // title, no menu and no box.
  EXPECT_TRUE(property("_MOTIF_WM_HINTS").contains(QLatin1String("= 0x3, 0x1e, 0xe, 0x0, 0x0")))
      << property("_MOTIF_WM_HINTS").toStdString();
}

TEST_F(WindowManager, TheDrawnMaximizeGoesThroughItAndRestoreBringsBackTheFrame) {
  const QRect normal = frame();
  int count = form->resizeCount();
  form->CommandAgrandir.click();
  EXPECT_EQ(form->WindowState(), vbMaximized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return maximizedForTheManager(); }, 5000));
  EXPECT_EQ(resizesOfOneChange(count), 1);
  // Laid out in the client area the window manager gave.
  EXPECT_FLOAT_EQ(form->ScaleWidth(), form->widget()->width() * 15.0f);
  EXPECT_LE(form->CommandFin.Left() + form->CommandFin.Width(), form->ScaleWidth());
  EXPECT_GT(form->widget()->width(), normal.width() - 40);

  count = form->resizeCount();
  form->CommandAgrandir.click();
  EXPECT_EQ(form->WindowState(), vbNormal);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !maximizedForTheManager(); }, 5000));
  EXPECT_EQ(resizesOfOneChange(count), 1);
  EXPECT_EQ(frame(), normal);
  EXPECT_EQ(form->CommandAgrandir.Caption(), QStringLiteral("1"));
}

TEST_F(WindowManager, ItsOwnMaximizeTurnsTheDrawnButtonIntoRestoreAtOnce) {
  int count = form->resizeCount();
  wmctrl({"-b", "add,maximized_vert,maximized_horz"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->WindowState() == vbMaximized; }, 5000));
  // The same turn of the event loop: no pointer move in between.
  EXPECT_EQ(form->CommandAgrandir.Caption(), QStringLiteral("2"));
  EXPECT_EQ(form->CommandAgrandir.ToolTipText(), QStringLiteral(" Restaurer "));
  EXPECT_EQ(resizesOfOneChange(count), 1);

  count = form->resizeCount();
  wmctrl({"-b", "remove,maximized_vert,maximized_horz"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->WindowState() == vbNormal; }, 5000));
  EXPECT_EQ(form->CommandAgrandir.Caption(), QStringLiteral("1"));
  EXPECT_EQ(form->CommandAgrandir.ToolTipText(), QStringLiteral(" Agrandir "));
  EXPECT_EQ(resizesOfOneChange(count), 1);
}

TEST_F(WindowManager, MinimizeGoesThroughItAndItsRestoreComesBack) {
  form->CommandRéduire.click();
  EXPECT_EQ(form->WindowState(), vbMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return property("WM_STATE").contains(QLatin1String("Iconic")); }, 5000));
  run(QStringLiteral("wmctrl"), {"-i", "-a", id});  // the task bar's click
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->WindowState() == vbNormal; }, 5000));
  EXPECT_EQ(form->CommandAgrandir.Caption(), QStringLiteral("1"));
}

TEST_F(WindowManager, MinimizeFromMaximizedHidesTheWindowAndItsRestoreGivesItBackMaximized) {
  form->CommandAgrandir.click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return maximizedForTheManager(); }, 5000));
  QTest::qWait(400);
  const QRect maximized = frame();
  form->CommandRéduire.click();
  EXPECT_EQ(form->WindowState(), vbMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return iconic(); }, 5000)) << property("WM_STATE").toStdString();
  // It stays so: no manager's passing state brings it back.
  QTest::qWait(1000);
  EXPECT_TRUE(iconic()) << property("WM_STATE").toStdString();
  EXPECT_EQ(form->WindowState(), vbMinimized);
  const QString hidden = property("_NET_WM_STATE");
  EXPECT_TRUE(hidden.contains(QLatin1String("_NET_WM_STATE_HIDDEN"))) << hidden.toStdString();
  EXPECT_TRUE(maximizedForTheManager()) << "the manager forgot the window was maximized: " << hidden.toStdString();

  const int count = form->resizeCount();
  run(QStringLiteral("wmctrl"), {"-i", "-a", id});  // the task bar's click
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->WindowState() == vbMaximized; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !iconic(); }, 5000));
  QTest::qWait(400);
  EXPECT_EQ(form->WindowState(), vbMaximized);
  EXPECT_TRUE(maximizedForTheManager());
  EXPECT_EQ(frame(), maximized);
  EXPECT_EQ(form->CommandAgrandir.Caption(), QStringLiteral("2"));
  EXPECT_GE(form->resizeCount() - count, 1) << "the window laid out again as it came back";
  // And the drawn restore still works from there.
  form->CommandAgrandir.click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !maximizedForTheManager(); }, 5000));
  EXPECT_EQ(form->WindowState(), vbNormal);
}

TEST_F(WindowManager, APointerMoveStillBringsTheWindowBackInsideTheScreen) {
  form->ResizeActif = 0;  // the layout would keep the window inside itself
  form->setLeft(Screen::Width() - form->Width() / 2);
  QTest::qWait(300);  // the window manager may or may not let it stick out
  QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), form->widget()->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form->widget(), &e);
  EXPECT_FLOAT_EQ(form->Left() + form->Width(), Screen::Width());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return frame().right() < QGuiApplication::primaryScreen()->size().width() && frame().left() >= 0; }, 5000))
      << frame().x() << " " << frame().width();
}

}  // namespace
}  // namespace lv::test
