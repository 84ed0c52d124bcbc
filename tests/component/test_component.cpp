// The component on a small figure: the lines executeligne takes, bad input,
// key commands and their repetitions on the simulated clock, and the widget
// driven by the mouse, a finger and the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <memory>

#include "component/canvas.h"
#include "component/component.h"
#include "component/qt_painter.h"
#include "geometry/limits.h"
#include "geometry/message_layout.h"
#include "platform/clock.h"
#include "tests/geometry/figures.h"
#include "tests/pixels.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

const QStringList kObjects = {
    "v = 0",
    "n entier libre de [0,50]",
    "   Objet libre n, paramètre: 10",
    "A point libre",
    "   Objet libre A, coordonnées: 0, 0",
    "   Rouge, marque épaisse",
    "B point libre",
    "   Objet libre B, coordonnées: 8, 0",
    "M point libre sur [AB]",
    "   Objet libre M, paramètre: 0.5",
    "H point libre",
    "   Objet libre H, coordonnées: 4, 4",
    "   Non dessiné",
    "P = A + (0, n/10)",
};
const QStringList kCommands = {
    "C1 commande de la touche K: n = n + µ(v = 1)",
    "C2 commande de la touche L: n = n - 1",
    "C3 commande de la touche A: répéter 30 fois C1 toutes les 20 ms",
    "C4 commande de la touche B: répéter 30 fois C2 toutes les 20 ms",
    "C0 commande de la touche R: remettre A, M, n à leurs places mémorisées",
    "   Places mémorisées de C0: 0 0 0.5 10",
};

lv::ComponentSettings settings() {
  lv::ComponentSettings s;
  s.textedelafigure = test::figureText(kObjects, kCommands);
  s.tooltip = "Clique sur la figure pour l'activer";
  return s;
}

class ComponentTest : public ::testing::Test {
 protected:
  double n() const { return *c.figure().number("n"); }
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  Component c{settings()};
};

}  // namespace

TEST_F(ComponentTest, StartsWithItsTextAndWritesItBackUnchanged) {
  EXPECT_EQ(c.textecourant(), settings().textedelafigure);
  EXPECT_EQ(c.widget()->toolTip(), "Clique sur la figure pour l'activer");
}

TEST_F(ComponentTest, TakesTheFourFormsOfLine) {
  c.executeligne("v = 1");
  EXPECT_EQ(*c.figure().number("v"), 1);
  EXPECT_TRUE(c.textecourant().contains("\r\nv = 1\r\n"));

  c.executeligne("   Objet libre n, paramètre: 20");
  EXPECT_EQ(n(), 20);
  EXPECT_EQ(c.figure().point("P")->y, 2);
  c.executeligne("Objet libre A, coordonnées: 1, 1");
  EXPECT_EQ(*c.figure().point("P"), (Vec2{1, 3}));

  c.executeligne("Exécuter 3 fois la ou les commandes associées à la touche K");
  EXPECT_EQ(n(), 23);

  QString text = c.textecourant();
  text.replace("Objet libre n, paramètre: 23", "Objet libre n, paramètre: 7");
  c.executeligne(text);
  EXPECT_EQ(n(), 7);
  EXPECT_EQ(c.textecourant(), text);
}

TEST_F(ComponentTest, BadInputLeavesTheFigureExactlyAsItWasSaysWhyAndTheComponentWorking) {
  c.executeligne("v = 1");
  const QString before = c.textecourant();
  QString truncated = before;
  truncated.chop(20);
  QString forward = before;
  forward.replace("P = A + (0, n/10)", "P = Q + (0, 1)");
  QString far = before;
  far.replace("Objet libre A, coordonnées: 0, 0", "Objet libre A, coordonnées: 1e308, 1e308");
  const struct {
    QString line;
    const char* error;  // how the error reads (its start)
  } cases[] = {
      {"n'importe quoi", "ligne incomprise: n'importe quoi"},
      {"v = ", "expression incomplète"},
      {"v = (1, 2)", "l'expression ne donne pas un objet du même genre"},
      {"v = P", "objet inconnu: P"},  // defined after v
      {"v = 1/", "expression incomplète"},
      {"v = w + 1", "objet inconnu: w"},
      {"v = 1e12", "nombre illisible ou hors des limites: 1e12"},
      {"zz = 3", "objet inconnu: zz"},
      {"   Objet libre n, paramètre: 2.5", "valeur incorrecte: le paramètre d'un entier est un nombre entier"},
      {"   Objet libre n, paramètre: abc", "valeur incorrecte: paramètre illisible"},
      {"   Objet libre n, paramètre: nan", "valeur incorrecte: paramètre illisible"},
      {"   Objet libre P, paramètre: 1", "valeur incorrecte: cet objet ne prend pas de valeur"},
      {"   Objet libre A, paramètre: 1", "valeur incorrecte: un point libre prend « coordonnées: x, y »"},
      {"   Objet libre A, coordonnées: 1", "valeur incorrecte: un point libre prend « coordonnées: x, y »"},
      {"   Objet libre A, coordonnées: 1e308, 1e308", "valeur incorrecte: coordonnées illisibles"},
      {"   Objet libre A, coordonnées: 2e9, 0", "valeur incorrecte: coordonnées illisibles"},
      {"   Objet libre A coordonnées 1 2", "valeur illisible"},
      {"   Objet libre Q, coordonnées: 1, 2", "objet inconnu: Q"},
      {"Exécuter 1 fois la ou les commandes associées à la touche", "commande de touche: une lettre ou un chiffre"},
      {"Exécuter -1 fois la ou les commandes associées à la touche K", "commande de touche: de 0 à 10000 fois"},
      {"Exécuter 99999999 fois la ou les commandes associées à la touche K", "commande de touche: de 0 à 10000 fois"},
      {"Exécuter une fois la ou les commandes", "commande de touche illisible"},
      {"Exécuter 1 fois la ou les commandes associées à la touche Z", "aucune commande associée à la touche Z"},
      {truncated, "ligne 23: il manque « Fin de la figure »"},
      {forward, "ligne 16: objet inconnu: Q"},
      {far, "ligne 7: valeur incorrecte"},
      {QString("Figure\r\n") + QString(3000, u'('), "ligne 2: nom d'objet incorrect: ((("},
      {QString::fromUtf8("\xF0\x9F\x98\x80 = 1\x00", 7), "objet inconnu"},
      {QString(lv::geometry::kMaxLineChars + 1, u'v'), "ligne trop longue"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line.left(60).toStdString());
    c.executeligne(k.line);
    EXPECT_EQ(c.textecourant(), before);
    EXPECT_TRUE(c.lastError().startsWith(QString::fromUtf8(k.error))) << c.lastError().toStdString();
  }
  // An empty line does nothing and is no fault; a line carried out clears
  // the error of the one before.
  c.executeligne("");
  EXPECT_EQ(c.lastError(), "");
  c.executeligne("// une ligne de commentaire");
  EXPECT_EQ(c.lastError(), "");
  EXPECT_EQ(c.textecourant(), before);
  c.executeligne("zz = 3");
  c.executeligne("P = B + (0, 1)");
  EXPECT_EQ(c.lastError(), "");
  EXPECT_EQ(*c.figure().point("P"), (Vec2{8, 1}));
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche K");
  EXPECT_EQ(n(), 11);
}

namespace {
QStringList g_logged;
void keepComponentMessages(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category) == "lavoisette.component") g_logged << message;
}
}  // namespace

TEST_F(ComponentTest, EachErrorIsLoggedOnceInTheComponentsCategory) {
  g_logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(keepComponentMessages);
  c.executeligne("zz = 3");
  c.executeligne("v = 2");
  c.executeligne("Figure\r\nFin");
  qInstallMessageHandler(previous);
  EXPECT_EQ(g_logged, (QStringList{"objet inconnu: zz", c.lastError()}));
  EXPECT_TRUE(c.lastError().startsWith("ligne 2: "));
}

TEST(ComponentLimits, AKeyCommandThatWouldRunForMinutesIsRefusedBeforeItStarts) {
  // 5,000 numbers each defined from the one before and 200 commands on K:
  // ten thousand runs would evaluate the whole figure two million times.
  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  Component c({test::chainedNumbers(5000, 200), 15066597, {}, {}, {}});
  ASSERT_EQ(c.figure().number("n4999"), 5000);
  const QString before = c.textecourant();
  c.executeligne("Exécuter 10000 fois la ou les commandes associées à la touche K");
  EXPECT_EQ(c.lastError(), "trop de travail: 10000 fois les 200 commandes de la touche K");
  EXPECT_EQ(c.textecourant(), before);
  // What the budget allows runs whole: one press is 200 commands.
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche K");
  EXPECT_EQ(c.lastError(), "");
  EXPECT_EQ(c.figure().number("n4999"), 5200);
}

TEST_F(ComponentTest, AnAssignmentIsWrittenBackSoThatItReadsBackTheSame) {
  // Found by the fuzzer: blanks as sent made the text differ once read again.
  c.executeligne("P = A  +   (0,  n/10)");
  const QString t = c.textecourant();
  EXPECT_TRUE(t.contains("\r\nP = A + (0, n/10)\r\n"));
  c.executeligne(t);
  EXPECT_EQ(c.textecourant(), t);
}

TEST_F(ComponentTest, ARepetitionGoesOnAfterTheCallReturnsOneStepEveryInterval) {
  c.executeligne("v = 1");
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche A");
  EXPECT_EQ(n(), 10);
  EXPECT_TRUE(c.repeating());
  clock.advance(0.1);
  EXPECT_EQ(n(), 15);
  EXPECT_TRUE(c.textecourant().contains("Objet libre n, paramètre: 15\r\n"));
  clock.advance(0.5);  // 30 steps in all, then it stops
  EXPECT_EQ(n(), 40);
  EXPECT_FALSE(c.repeating());
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(ComponentTest, ANewRepetitionReplacesTheOneRunningAndANewFigureStopsIt) {
  c.executeligne("v = 1");
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche A");
  clock.advance(0.1);
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche B");
  clock.advance(0.1);
  EXPECT_EQ(n(), 10);  // five up, then five down: the two never pull together
  EXPECT_EQ(clock.activeTimers(), 1);
  c.executeligne(c.textecourant());
  EXPECT_FALSE(c.repeating());
  EXPECT_EQ(clock.activeTimers(), 0);
  clock.advance(1);
  EXPECT_EQ(n(), 10);
}

TEST(ComponentRepetitions, ARunThatStartsRepetitionsManyTimesOverMakesOneTimerForTheLastOne) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  // Key Z steps n, then starts the repetition up, then the one down.
  Component c(
      {test::figureText({"n entier libre de [0,100000]", "   Objet libre n, paramètre: 500"},
                        {"C1 commande: n = n + 1", "C2 commande: n = n - 1", "C3 commande de la touche Z: n = n + 10",
                         "C4 commande de la touche Z: répéter 30 fois C1 toutes les 20 ms",
                         "C5 commande de la touche Z: répéter 20 fois C2 toutes les 20 ms"}),
       15066597,
       {},
       {},
       {}});
  const int before = clock.startedTimers();
  c.executeligne("Exécuter 1000 fois la ou les commandes associées à la touche Z");
  EXPECT_TRUE(c.lastError().isEmpty()) << c.lastError().toStdString();
  EXPECT_EQ(clock.startedTimers() - before, 1);
  EXPECT_EQ(*c.figure().number("n"), 10500);
  clock.advance(1);
  EXPECT_EQ(*c.figure().number("n"), 10480);  // the last one started, down
  EXPECT_FALSE(c.repeating());
  // Sent again while it runs, it still makes one timer, in place of the first.
  c.executeligne("Exécuter 1000 fois la ou les commandes associées à la touche Z");
  clock.advance(0.1);
  c.executeligne("Exécuter 1000 fois la ou les commandes associées à la touche Z");
  EXPECT_EQ(clock.startedTimers() - before, 3);
  EXPECT_EQ(clock.activeTimers(), 1);
}

TEST_F(ComponentTest, TheResetPutsBackTheRememberedPlaces) {
  c.executeligne("Objet libre A, coordonnées: 3, -2");
  c.executeligne("Objet libre M, paramètre: 1");
  c.executeligne("Objet libre n, paramètre: 44");
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche R");
  EXPECT_EQ(*c.figure().point("A"), (Vec2{0, 0}));
  EXPECT_EQ(*c.figure().point("M"), (Vec2{4, 0}));
  EXPECT_EQ(n(), 10);
  EXPECT_EQ(c.textecourant(), settings().textedelafigure);
}

TEST(ComponentView, StaysPutUntilAFigureWithAnotherFrameAndTheResetGoesBackToItsFit) {
  // B is not among the places the reset puts back: wherever it went, the
  // view the reset restores is the one of creation.
  const QStringList objects = {
      "Position de Rxy: Xmin: -5, Xmax: 5, Ymax: 4", "   Rouge, non dessiné", "A point libre",
      "   Objet libre A, coordonnées: 1, 1",         "B point libre",         "   Objet libre B, coordonnées: 2, 0",
  };
  const QStringList commands = {
      "C0 commande de la touche R: remettre Rxy, A à leurs places mémorisées",
      "   Places mémorisées de C0: 10 -4 4 1 1",
  };
  lv::ComponentSettings s;
  s.textedelafigure = test::figureText(objects, commands);
  Component c(s);
  const WorldRect creation = c.world();
  const QString reset = "Exécuter 1 fois la ou les commandes associées à la touche R";

  c.executeligne("Objet libre B, coordonnées: 40, -30");
  c.executeligne("Objet libre A, coordonnées: -20, 9");
  EXPECT_EQ(c.world(), creation) << "points moving never move the view";
  c.executeligne(reset);
  EXPECT_EQ(*c.figure().point("A"), (Vec2{1, 1}));
  EXPECT_EQ(c.world(), creation);
  // The same frame in a whole text keeps the view, though B is far away.
  c.executeligne(c.textecourant());
  EXPECT_EQ(c.world(), creation);

  // Another frame is fitted anew, and the reset goes back to that fit.
  QString wider = c.textecourant();
  wider.replace("Xmin: -5, Xmax: 5, Ymax: 4", "Xmin: -60, Xmax: 60, Ymax: 50");
  c.executeligne(wider);
  const WorldRect refitted = c.world();
  EXPECT_NE(refitted, creation);
  c.executeligne("Objet libre B, coordonnées: 2, 0");
  c.executeligne(reset);
  EXPECT_EQ(c.world(), refitted);
}

TEST(ComponentLifetime, DestroyingTheComponentStopsItsTimerAndItsWidget) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  QPointer<QWidget> w;
  {
    Component c(settings());
    w = c.widget();
    c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche A");
    EXPECT_EQ(clock.activeTimers(), 1);
  }
  EXPECT_EQ(clock.activeTimers(), 0);
  EXPECT_TRUE(w.isNull());
  clock.advance(1);
}

// --- the widget --------------------------------------------------------------

namespace {

class WidgetTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    w = c.widget();
    w->resize(600, 400);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }
  QPoint at(const char* name) const {
    const View view(c.world(), QRectF(w->rect()));
    return view.toPixels(*c.figure().point(name)).toPoint();
  }
  Vec2 world(QPoint p) const { return View(c.world(), QRectF(w->rect())).toWorld(p); }
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
  }
  QWidget* w = nullptr;
};

}  // namespace

TEST_F(WidgetTest, AClickTakesTheFocusAndKeysThenRunTheirCommands) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w->hasFocus());
  c.executeligne("v = 1");
  QTest::keyClick(w, Qt::Key_K);
  QTest::keyClick(w, Qt::Key_K);
  QTest::keyClick(w, Qt::Key_L);
  EXPECT_EQ(n(), 11);
}

TEST_F(WidgetTest, TheMouseDragsAFreePointAndAPointOnASegmentStaysOnIt) {
  const QPoint to = at("B") + QPoint(-60, -40);
  drag(at("A") + QPoint(3, 2), to + QPoint(3, 2));  // grabbed off-centre: no jump
  const Vec2 a = *c.figure().point("A"), want = world(to);
  EXPECT_NEAR(a.x, want.x, 0.05);
  EXPECT_NEAR(a.y, want.y, 0.05);

  c.executeligne("Objet libre A, coordonnées: 0, 0");
  drag(at("M"), at("B") + QPoint(200, -80));
  EXPECT_EQ(c.figure().node(c.figure().find("M")).param, 1.0);
  drag(at("M"), at("A") + QPoint(-200, 90));
  EXPECT_EQ(c.figure().node(c.figure().find("M")).param, 0.0);
}

TEST_F(WidgetTest, OnlyAPointWithinAFewPixelsIsTakenAndHiddenOrBuiltPointsNever) {
  const Vec2 before = *c.figure().point("A");
  drag(at("A") + QPoint(12, 0), at("A") + QPoint(60, 60));
  EXPECT_EQ(*c.figure().point("A"), before);
  drag(at("H"), at("H") + QPoint(50, 0));  // not drawn
  EXPECT_EQ(*c.figure().point("H"), (Vec2{4, 4}));
  const Vec2 p = *c.figure().point("P");
  drag(at("P"), at("P") + QPoint(50, 50));  // built from A and n
  EXPECT_EQ(*c.figure().point("P"), p);
}

TEST_F(WidgetTest, AFingerDragsLikeTheMouseWithAWiderReach) {
  std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
  QPointingDevice* touch = device.get();
  const QPoint from = at("B") + QPoint(15, 10);  // too far for a mouse, close enough for a finger
  const QPoint to = from + QPoint(-100, 50);
  QTest::touchEvent(w, touch).press(0, from);
  QTest::touchEvent(w, touch).move(0, (from + to) / 2);
  QTest::touchEvent(w, touch).move(0, to);
  QTest::touchEvent(w, touch).release(0, to);
  const Vec2 b = *c.figure().point("B"), want = world(to - QPoint(15, 10));
  EXPECT_NEAR(b.x, want.x, 0.05);
  EXPECT_NEAR(b.y, want.y, 0.05);
}

namespace {
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};
}  // namespace

TEST_F(WidgetTest, RepaintsOnlyWhenSomethingChanged) {
  PaintCounter counter;
  w->installEventFilter(&counter);
  QApplication::processEvents();
  counter.paints = 0;
  // v is 0: the repetition runs its steps but n does not move.
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche A");
  for (int i = 0; i < 10; ++i) {
    clock.advance(0.02);
    QApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 0);
  c.executeligne("v = 1");
  clock.advance(0.02);
  QApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
  w->removeEventFilter(&counter);
}

TEST_F(WidgetTest, ARepetitionsStepIsPaintedAtOnceAndAnythingElseAtTheLoopsNextTurn) {
  PaintCounter counter;
  c.executeligne("v = 1");
  QApplication::processEvents();
  w->installEventFilter(&counter);
  c.executeligne("Exécuter 1 fois la ou les commandes associées à la touche A");
  QApplication::processEvents();
  counter.paints = 0;
  // Each step of the animation is on the screen when its tick returns,
  // and nothing of it is left for the loop.
  for (int i = 0; i < 3; ++i) {
    clock.advance(0.02);
    EXPECT_EQ(counter.paints, i + 1);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, i + 1);
  }
  // A line sent is painted as before, when the loop turns.
  c.executeligne("v = 0");
  c.executeligne("n = 2");
  EXPECT_EQ(counter.paints, 3);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 4);
  w->removeEventFilter(&counter);
}

// --- messages ----------------------------------------------------------------

namespace {

// Pixels of `mask` (one a pixel of an image `width` wide) grown by `r`
// pixels every way.
std::vector<char> grown(const std::vector<char>& mask, int width, int r) {
  const int height = static_cast<int>(mask.size()) / width;
  std::vector<char> across(mask.size(), 0), out(mask.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int d = -r; d <= r && !across[y * width + x]; ++d)
        across[y * width + x] = x + d >= 0 && x + d < width && mask[y * width + x + d];
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int d = -r; d <= r && !out[y * width + x]; ++d)
        out[y * width + x] = y + d >= 0 && y + d < height && across[(y + d) * width + x];
  return out;
}

}  // namespace

TEST(Message, ItsLettersStandOnTheBackgroundAndWhatLiesAroundThemStays) {
  // A thin and a thick mark, a filled square and a line all lie across the
  // message, and all are defined after it; v shows or hides it. (Names
  // keep clear of a message: figure screens test that.)
  const QStringList shapes = {
      "E point libre",
      "   Objet libre E, coordonnées: 0.3, -0.08",
      "   sans nom",
      "G point libre",
      "   Objet libre G, coordonnées: 0.95, 0",
      "   Rouge, marque épaisse",
      "A point de coordonnées (0.6, -0.04)",
      "   non dessiné",
      "B point de coordonnées (0.75, -0.04)",
      "   non dessiné",
      "C point de coordonnées (0.75, 0.04)",
      "   non dessiné",
      "D point de coordonnées (0.6, 0.04)",
      "   non dessiné",
      "q polygone A, B, C, D",
      "   Bleu, plein",
      "H point de coordonnées (0.9, -1)",
      "   non dessiné",
      "J point de coordonnées (0.9, 1)",
      "   non dessiné",
      "s segment [HJ]",
      "   trait épais",
  };
  const QStringList message = {
      "Position de Rxy: Xmin: -1, Xmax: 3, Ymax: 1.5",
      "   Rouge, non dessiné",
      "v = 1",
      "r point de coordonnées (0 / v, 0)",
      "   Vert foncé, sans marque, nom à droite",
  };
  const QStringList says = {"Le point r affiche le message: Les pièces recouvrent le carré"};
  auto component = [&](const QStringList& objects) {
    lv::ComponentSettings settings;
    settings.textedelafigure = test::figureText(objects, says);
    settings.backcolor = lv::RGB(229, 229, 229);
    return std::make_unique<Component>(settings);
  };
  const auto over = component(message + shapes);
  const auto alone = component(message);
  const QColor background(229, 229, 229);
  // An area 540 pixels high: the names' font and the halo at their
  // design size.
  const QRectF area(0, 0, 810, 540);
  for (double dpr : {1.0, 2.0}) {
    auto paint = [&](const Component& c) {
      QImage img((area.size() * dpr).toSize(), QImage::Format_RGB32);
      img.setDevicePixelRatio(dpr);
      QPainter qp(&img);
      c.paint(qp, area);
      return img;
    };
    over->executeligne("v = 1");
    const QImage shown = paint(*over), letters = paint(*alone);
    over->executeligne("v = 0");
    const QImage hidden = paint(*over);

    const View view(over->world(), area);
    const QString text = QStringLiteral("Les pièces recouvrent le carré");
    const QRectF box = textBox(view, {0, 0}, text, NamePlace::Right);
    const QRectF band = messageBand(view, {0, 0}, text, NamePlace::Right);
    // Each thing laid across it really is under the text.
    for (const char* p : {"E", "G", "A", "H"}) {
      const QPointF at = view.toPixels(*over->figure().point(p));
      EXPECT_GT(at.x(), box.left()) << p;
      EXPECT_LT(at.x(), box.right()) << p;
    }
    const int w = shown.width();
    std::vector<char> ink(static_cast<size_t>(w) * shown.height(), 0);
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < w; ++x)
        // Green tints what the dark green letters ink; the halo's own rim
        // may round the grey by a level.
        if (const QColor l = letters.pixelColor(x, y); l.green() > l.red()) {
          ink[static_cast<size_t>(y * w + x)] = 1;
          ++inked;
        }
    ASSERT_GT(inked, 30) << "the message itself is written";
    // Nothing crosses the letters: each pixel they ink is as on a bare
    // background, the faintest of their blends included.
    const std::vector<char> reach = grown(ink, w, static_cast<int>(std::ceil((messageHaloWidth(area) + 2) * dpr)));
    int kept = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < w; ++x) {
        const size_t k = static_cast<size_t>(y * w + x);
        if (ink[k]) {
          ASSERT_EQ(shown.pixelColor(x, y), letters.pixelColor(x, y)) << "dpr " << dpr << " at " << x << ", " << y;
        } else if (!reach[k]) {
          // Beyond the halo, what the figure shows without the message.
          ASSERT_EQ(shown.pixelColor(x, y), hidden.pixelColor(x, y)) << "dpr " << dpr << " at " << x << ", " << y;
          if (band.contains(QPointF(x, y) / dpr) && hidden.pixelColor(x, y) != background) ++kept;
        }
      }
    // The square, the line and the marks under the message are seen around
    // its letters, where an opaque band would have hidden them.
    EXPECT_GT(kept, 20 * dpr) << "dpr " << dpr << ": " << kept;
  }
}

TEST(Message, ALongOneWrapsAtBlanksToTheRoomBesideItsPointAndKeepsItsAnchor) {
  const QRectF area(0, 0, 600, 400);
  const View view(WorldRect{-10, 10, -20.0 / 3, 20.0 / 3}, area);
  const QFontMetricsF fm(labelFont(area));
  const double gap = 4 * drawingUnit(area);
  const QString text = QStringLiteral(
      "Les cinq pièces recouvrent exactement le carré construit sur l'hypoténuse du triangle rectangle, et "
      "rien ne dépasse");
  const Vec2 at{1.5, 0};
  const NamePlace places[] = {NamePlace::Right,    NamePlace::Left,       NamePlace::Top,    NamePlace::Bottom,
                              NamePlace::TopRight, NamePlace::BottomLeft, NamePlace::TopLeft};
  for (const NamePlace place : places) {
    SCOPED_TRACE(static_cast<int>(place));
    const QStringList lines = messageLines(view, at, text, place);
    ASSERT_GT(lines.size(), 1);
    // Every word, in order, each line as long as the room allows.
    EXPECT_EQ(lines.join(u' '), text);
    const double room = messageRoom(view, at, place, gap);
    for (qsizetype k = 0; k < lines.size(); ++k) {
      EXPECT_LE(fm.horizontalAdvance(lines[k]), room) << lines[k].toStdString();
      if (k + 1 < lines.size()) {
        EXPECT_GT(fm.horizontalAdvance(lines[k] + u' ' + lines[k + 1].section(u' ', 0, 0)), room);
      }
    }
    // The anchor kept: the block starts, ends or centres where the one-line
    // message would, on its side of the point.
    const QRectF band = messageBand(view, at, text, place);
    const QRectF first = messageBand(view, at, lines.front(), place), last = messageBand(view, at, lines.back(), place);
    const QPointF p = view.toPixels(at);
    EXPECT_GE(band.height(), first.height() + static_cast<double>(lines.size() - 1) * fm.height() - 2);
    // Nothing beyond the figure's edges but the halo's rim.
    EXPECT_GT(band.left(), area.left() - gap);
    EXPECT_LT(band.right(), area.right() + gap);
    switch (place) {
      case NamePlace::Right:
        EXPECT_NEAR(band.left(), first.left(), 1);
        EXPECT_GT(band.left(), p.x() - 2);
        EXPECT_NEAR(band.center().y(), p.y(), first.height());
        break;
      case NamePlace::Left:
        EXPECT_LT(band.right(), p.x() + 2);
        EXPECT_NEAR(band.center().y(), p.y(), first.height());
        break;
      case NamePlace::Top:
      case NamePlace::TopRight:
      case NamePlace::TopLeft:
        EXPECT_NEAR(band.bottom(), last.bottom(), 1);  // grows upwards
        EXPECT_LT(band.bottom(), p.y() + 2);
        break;
      default:
        EXPECT_NEAR(band.top(), first.top(), 1);  // grows downwards
        EXPECT_GT(band.top(), p.y() - 2);
        break;
    }
  }
  // A short message is one line as written; a word too long for the room
  // stands on its own line.
  EXPECT_EQ(messageLines(view, at, "Bravo  !", NamePlace::Right), QStringList{"Bravo  !"});
  const QString word(80, u'm');
  EXPECT_EQ(messageLines(view, {8, 0}, "un " + word + " mot", NamePlace::Right), (QStringList{"un", word, "mot"}));
}
