// The window's start-up, its corner buttons and how it keeps itself on the
// screen.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "tests/app/fixture.h"

namespace lv::test {
namespace {

using StartUp = AppWindow;

// At 15 twips to the pixel, 1600 × 900 gives a width of 24000 twips and a height of 13500 - 15 =
// 13485, which is 899 pixels.
TEST_F(StartUp, TheWindowTakesTheScreensWidthAndItsHeightLessOnePixelAtTheTopLeft) {
  Screen::simulate(1600, 900);
  auto fig = std::make_unique<RecordingFigure>();
  // Built by hand rather than with start(), because the observer and the resize count must be in
  // place before Load runs.
  Form1 f(std::move(fig));
  DrawCounter hypo;
  f.PictHypo.setObserver(&hypo);
  const int before = f.resizeCount();
  f.Load();
  EXPECT_FLOAT_EQ(f.Left(), 0);
  EXPECT_FLOAT_EQ(f.Top(), 0);
  EXPECT_FLOAT_EQ(f.Width(), 1600 * 15);
  EXPECT_FLOAT_EQ(f.Height(), 900 * 15 - 15);
  EXPECT_EQ(f.WindowState(), vbNormal);
  EXPECT_EQ(f.widget()->width(), 1600);
  EXPECT_EQ(f.widget()->height(), 899);
  EXPECT_TRUE(f.widget()->isVisible());
  // Two resize events, the height's and the width's; only the second laid
  // the window out, once.
  EXPECT_EQ(f.resizeCount() - before, 2);
  // One clearing of this box stands for one layout of the window.
  EXPECT_EQ(hypo.clears, 1);
  EXPECT_EQ(f.ResizeActif, 1);
  EXPECT_EQ(f.Command1.Caption(), QStringLiteral("Voir\rl'animation"));
}

// The spoken names carry neither the blanks that pad some tooltips nor the carriage return of a
// caption: " Quitter " is spoken as "Quitter", and "Voir\rl'animation" with a plain space.
TEST_F(StartUp, ControlsCarryTheirStoredLookAndNamesAScreenReaderSpeaks) {
  Form1& f = start(1280, 1024);
  EXPECT_EQ(f.Caption(), QStringLiteral("Lavoisette ... (1)"));
  EXPECT_EQ(f.BackColor(), RGB(229, 229, 229));
  EXPECT_EQ(f.PictHypo.ForeColor(), RGB(0, 0, 128));
  EXPECT_EQ(f.PictLogo.ForeColor(), RGB(149, 157, 255));
  EXPECT_EQ(f.CommandFin.FontName(), QStringLiteral("Webdings"));
  EXPECT_EQ(f.CommandFin.ToolTipText(), QStringLiteral(" Quitter "));
  EXPECT_EQ(f.CommandRéduire.ToolTipText(), QStringLiteral(" Réduire "));
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral("Agrandir"));
  EXPECT_EQ(f.Figure.ToolTipText(), QStringLiteral("Clique sur la figure pour l'activer"));
  EXPECT_FALSE(f.Timer1.Enabled());
  EXPECT_EQ(f.Timer1.Interval(), 1000);
  const std::vector<std::pair<Control*, QString>> names = {
      {&f.CommandFin, QStringLiteral("Quitter")},     {&f.CommandAgrandir, QStringLiteral("Agrandir")},
      {&f.CommandRéduire, QStringLiteral("Réduire")}, {&f.Command1, QStringLiteral("Voir l'animation")},
      {&f.PictHypo, QStringLiteral("Construction")},  {&f.PictDonc, QStringLiteral("Observations")},
      {&f.Figure, QStringLiteral("Figure")},          {&f.PictLogo, QStringLiteral("Logo")}};
  for (const auto& [control, name] : names) EXPECT_EQ(control->accessibleName(), name);
  // The title bar holds the caption alone.
  const Qt::WindowFlags flags = f.widget()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  // The three flags are masked together, so a single one left set fails the check.
  EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // The icon at every size a title bar, a task bar or a launcher takes.
  const QList<QSize> sizes = f.widget()->windowIcon().availableSizes();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

using CornerButtons = AppWindow;

// A click in the normal state maximizes and writes "2"; a click in the maximized state restores
// and writes "1". The size noted before the first click must come back exactly.
TEST_F(CornerButtons, MaximizeThenRestoreSetTheCaptionFromTheStateBeforeTheClick) {
  Form1& f = start(1280, 1024);
  const Twips w = f.Width(), h = f.Height();
  f.CommandAgrandir.click();
  EXPECT_EQ(f.WindowState(), vbMaximized);
  EXPECT_EQ(f.CommandAgrandir.Caption(), QStringLiteral("2"));
  EXPECT_TRUE(f.PictLogo.hasFocus());
  f.CommandAgrandir.click();
  EXPECT_EQ(f.WindowState(), vbNormal);
  EXPECT_EQ(f.CommandAgrandir.Caption(), QStringLiteral("1"));
  EXPECT_FLOAT_EQ(f.Width(), w);
  EXPECT_FLOAT_EQ(f.Height(), h);
  EXPECT_TRUE(f.PictLogo.hasFocus());
}

// The tooltip is rewritten only by a pointer move over the form itself, while the accessible name
// changes with the click. Between the two they disagree, and both halves of the round trip check
// this.
TEST_F(CornerButtons, TheTooltipFollowsTheStateAtTheNextPointerMoveOverTheBareClientArea) {
  Form1& f = start(1280, 1024);
  // Sends the move straight to the given widget, with no button held, so the result doesn't depend
  // on where the real pointer is.
  auto hovered = [](QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  f.CommandAgrandir.click();
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral("Agrandir"));  // not yet
  // What a screen reader hears follows at once, with no pointer move.
  QAccessibleInterface* agrandir = QAccessible::queryAccessibleInterface(f.CommandAgrandir.widget());
  EXPECT_EQ(agrandir->text(QAccessible::Name), QStringLiteral("Restaurer"));
  EXPECT_EQ(agrandir->text(QAccessible::Description), QStringLiteral("Restaurer"));
  hovered(f.PictHypo.widget(), QPoint(3, 3));  // over a control: nothing
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral("Agrandir"));
  hovered(f.widget(), QPoint(5, 300));
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral(" Restaurer "));
  EXPECT_EQ(f.CommandAgrandir.Caption(), QStringLiteral("2"));
  f.CommandAgrandir.click();
  EXPECT_EQ(agrandir->text(QAccessible::Name), QStringLiteral("Agrandir"));
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral(" Restaurer "));
  hovered(f.widget(), QPoint(5, 300));
  // The padded form comes from the pointer move; the tooltip stored at start-up is "Agrandir"
  // without blanks.
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral(" Agrandir "));
  EXPECT_EQ(f.CommandAgrandir.Caption(), QStringLiteral("1"));
}

TEST_F(CornerButtons, MinimizeGivesTheFocusToTheLogoAndLaysNothingOut) {
  Form1& f = start(1280, 1024);
  DrawCounter hypo;
  // Attached after start-up, so the count covers the minimizing alone.
  f.PictHypo.setObserver(&hypo);
  f.CommandRéduire.click();
  EXPECT_EQ(f.WindowState(), vbMinimized);
  EXPECT_EQ(hypo.clears, 0);
  EXPECT_TRUE(f.PictLogo.hasFocus());
}

TEST_F(CornerButtons, QuitEndsTheProgramAndNoEventFollows) {
  Form1& f = start(1280, 1024);
  int ends = 0;
  // The handler takes the place of the real end of the program, so the test can go on and count
  // the calls.
  Runtime::setEndHandler([&] { ++ends; });
  SimulatedClock c;
  ScopedClock installed(c);
  f.Timer1.setEnabled(true);
  int ticks = 0;
  // Replaces the form's own tick handler. At an interval of 1000 ms, the 5 s advanced below would
  // bring ticks if the timer still ran after the end.
  f.Timer1.onTimer = [&] { ++ticks; };
  f.CommandFin.click();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(f.widget()->isVisible());
  c.advance(5);
  EXPECT_EQ(ticks, 0);
  // The form outlives the local clock, so its timer is turned off while that clock is still
  // installed. The end handler goes next, since it refers to the local count.
  f.Timer1.setEnabled(false);
  Runtime::setEndHandler(nullptr);
  Runtime::initialise();  // the next test starts a new run
}

// Keeping the window on the screen: the pointer moves over the bare client
// area of a window the layout has not constrained.
struct EdgeCase {
  // Positions and sizes are in twips, and the name also becomes part of the test's name.
  const char* name;
  Twips left, top, width, height;
  Twips expectLeft, expectTop;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class OnTheScreen : public AppWindow, public ::testing::WithParamInterface<EdgeCase> {};

// Size and position are set first, and nothing is expected to correct them until the single
// pointer move is sent.
TEST_P(OnTheScreen, APointerMoveBringsTheWindowBackInsideTheScreen) {
  const EdgeCase& c = GetParam();
  Form1& f = start(1280, 1024);  // 19200 × 15360 twips
  f.ResizeActif = 0;             // the layout would limit the size itself
  f.setWidth(c.width);
  f.setHeight(c.height);
  f.setLeft(c.left);
  f.setTop(c.top);
  QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), f.widget()->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(f.widget(), &e);
  EXPECT_FLOAT_EQ(f.Left(), c.expectLeft) << c.name;
  EXPECT_FLOAT_EQ(f.Top(), c.expectTop) << c.name;
}

// A 9000 wide window may lie at most at 19200 - 9000 = 10200, its right edge on the screen's.
// Below, one pixel is kept free: 15360 - 6000 - 15 = 9345, so a top of 9360 moves up by 15. A
// window too large for the screen would get a negative position and goes to 0 instead. caseName
// turns the blanks into underscores, as test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edges, OnTheScreen,
                         ::testing::Values(EdgeCase{"inside", 1500, 1500, 9000, 6000, 1500, 1500},
                                           EdgeCase{"past the right edge", 12000, 0, 9000, 6000, 10200, 0},
                                           EdgeCase{"right edge on the screen's edge", 10200, 0, 9000, 6000, 10200, 0},
                                           EdgeCase{"wider than the screen", 600, 0, 21000, 6000, 0, 0},
                                           EdgeCase{"bottom 15 twips above the screen's", 0, 9345, 9000, 6000, 0, 9345},
                                           EdgeCase{"bottom on the screen's bottom", 0, 9360, 9000, 6000, 0, 9345},
                                           EdgeCase{"higher than the screen", 0, 900, 9000, 16500, 0, 0},
                                           EdgeCase{"left of the screen", -450, -300, 9000, 6000, 0, 0}),
                         [](const auto& info) { return caseName(info.param.name); });

// The window is wider than the screen, so a move over the bare client area would bring Left from
// 600 to 0. Staying at 600 shows that moves over a picture box or a label don't reach that
// correction.
TEST_F(AppWindow, PointerMovesOverAControlOrWhileMaximizedMoveNothing) {
  Form1& f = start(1280, 1024);
  f.ResizeActif = 0;
  f.setWidth(21000);
  f.setLeft(600);
  QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f.PictDonc.widget(), &e);
  QApplication::sendEvent(f.Label1.widget(), &e);
  EXPECT_FLOAT_EQ(f.Left(), 600);
  f.setWindowState(vbMaximized);
  const Twips left = f.Left();
  QApplication::sendEvent(f.widget(), &e);
  EXPECT_FLOAT_EQ(f.Left(), left);
  // The changed tooltip proves that the move was handled while maximized, and that only the
  // repositioning was left out.
  EXPECT_EQ(f.CommandAgrandir.ToolTipText(), QStringLiteral(" Restaurer "));
}

}  // namespace
}  // namespace lv::test
