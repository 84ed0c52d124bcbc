// The animation mode on simulated time: the mode switch both ways, the
// watch at each tick, the rest at each end, and a click inside the rest.
// The figure is a small stand-in that keeps ka and k as the dissection does
// and steps k on key A and B every 20 ms on the clock.
#include <QRegularExpression>

#include "activity/animation.h"
#include "platform/clock.h"
#include "tests/app/fixture.h"

namespace lv::test {
namespace {

const QString kR = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche R");
const QString kA = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche A");
const QString kB = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche B");

class AnimatedFigure final : public GeometryComponent {
 public:
  QStringList lines;
  int ka = 0, k = 147;
  bool withoutKLine = false;

  QString textecourant() override {
    QString t = QStringLiteral("Figure Tarvelo\r\nNuméro de version: 2\r\n\r\nka = %1\r\n").arg(ka);
    if (!withoutKLine) t += QStringLiteral("k entier libre de [0,500]\r\n   Objet libre k, paramètre: %1\r\n").arg(k);
    return t + QStringLiteral("O point libre\r\n   Objet libre O, paramètre: -3.3 0\r\nFin de la figure");
  }
  void executeligne(const QString& l) override {
    lines << l;
    static const QRegularExpression kaLine(QStringLiteral("^ka = (\\d+)$")),
        kLine(QStringLiteral("^   Objet libre k, paramètre: (\\d+)$"));
    if (auto m = kaLine.match(l); m.hasMatch()) ka = m.captured(1).toInt();
    if (auto m = kLine.match(l); m.hasMatch()) k = m.captured(1).toInt();
    if (l.contains(u'\n')) {  // a whole text
      static const QRegularExpression kaIn(QStringLiteral("\r\nka = (\\d+)\r\n")),
          kIn(QStringLiteral("paramètre: (\\d+)\r\nO point"));
      ka = kaIn.match(l).captured(1).toInt();
      k = kIn.match(l).captured(1).toInt();
    }
    if (l == kA || l == kB) repeated(l == kA ? +1 : -1);
  }
  QWidget* widget() override { return nullptr; }

 private:
  void repeated(int step) {
    auto n = std::make_shared<int>(0);
    auto id = std::make_shared<TimerId>(0);
    *id = clock().startTimer(20, [this, step, n, id] {
      if (ka == 1 && ((step > 0 && k < 500) || (step < 0 && k > 0))) k += step;
      if (++*n == 500) clock().stopTimer(*id);
    });
  }
};

class Animation : public AppWindow {
 protected:
  void SetUp() override {
    Screen::simulate(1280, 1024);
    auto fig = std::make_unique<AnimatedFigure>();
    anim = fig.get();
    form = std::make_unique<Form1>(std::move(fig));
    form->Load();
  }
  void TearDown() override {
    form.reset();
    AppWindow::TearDown();
  }
  // Lines sent since the last call.
  QStringList sent() {
    QStringList l = anim->lines;
    anim->lines.clear();
    return l;
  }
  SimulatedClock simClock;
  ScopedClock installed{simClock};
  AnimatedFigure* anim = nullptr;
};

TEST_F(Animation, TheFirstClickSetsTheCaptionSendsTheLinesInOrderAndTravelsUpFromZero) {
  DrawCounter donc;
  form->PictDonc.setObserver(&donc);
  form->Command1.click();
  EXPECT_EQ(form->Command1.Caption(), QStringLiteral("Faire\rl'activité"));
  EXPECT_EQ(sent(), (QStringList{QStringLiteral("ka = 1"), kR, QStringLiteral("   Objet libre k, paramètre: 0"), kA}));
  EXPECT_TRUE(form->Timer1.Enabled());
  EXPECT_TRUE(form->PictLogo.hasFocus());
  EXPECT_EQ(donc.clears, 1);  // the animation's texts
  simClock.advance(5.0);
  EXPECT_EQ(anim->k, 250);
}

TEST_F(Animation, AtEachEndTheWatchTurnsTheTravelAndRestsWithThePiecesStill) {
  form->Command1.click();
  sent();
  simClock.advance(9.99);
  EXPECT_EQ(anim->k, 499);
  EXPECT_TRUE(sent().isEmpty());
  // The 500th step comes at 10 s, and the tick of that second finds k at 500.
  simClock.advance(0.01);
  EXPECT_EQ(sent(), QStringList{kB});
  EXPECT_DOUBLE_EQ(form->KDepart, 500);
  EXPECT_DOUBLE_EQ(simClock.now(), 11.5);  // the tick returned after the rest
  EXPECT_EQ(anim->k, 500);                 // nothing moved meanwhile
  simClock.advance(10.0);
  EXPECT_EQ(anim->k, 0);
  simClock.advance(1.0);
  EXPECT_EQ(sent(), QStringList{kA});
  EXPECT_DOUBLE_EQ(form->KDepart, 0);
}

TEST_F(Animation, TicksAtTheStartOfATravelDoNothingOrSendKeyAAgain) {
  form->Command1.click();
  sent();
  // KDepart 500 and k 500: the travel down has not moved k yet.
  form->KDepart = 500;
  anim->k = 500;
  form->Timer1_Timer();
  EXPECT_TRUE(sent().isEmpty());
  // KDepart 0 and k 0: key A again, and the rest.
  form->KDepart = 0;
  anim->k = 0;
  const double before = simClock.now();
  form->Timer1_Timer();
  EXPECT_EQ(sent(), QStringList{kA});
  EXPECT_DOUBLE_EQ(simClock.now() - before, 1.5);
  // Any other k: nothing.
  anim->k = 321;
  form->Timer1_Timer();
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Animation, GoingBackRebuildsTheTextWithKaZeroAndKAtTheStartOfTheTravel) {
  form->Command1.click();
  simClock.advance(4.0);
  sent();
  form->Command1.click();
  const QStringList l = sent();
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0], QStringLiteral("Figure Tarvelo\r\nNuméro de version: 2\r\n\r\nka = 0\r\nk entier libre de [0,500]\r\n"
                                 "   Objet libre k, paramètre: 0\r\nO point libre\r\n   Objet libre O, paramètre: "
                                 "-3.3 0\r\nFin de la figure"));
  EXPECT_EQ(l[1], kR);
  EXPECT_FALSE(form->Timer1.Enabled());
  EXPECT_EQ(form->Command1.Caption(), QStringLiteral("Voir\rl'animation"));
  EXPECT_EQ(anim->ka, 0);
  // And again to the animation: up from 0 once more.
  form->Command1.click();
  EXPECT_EQ(sent().mid(2, 2), (QStringList{QStringLiteral("   Objet libre k, paramètre: 0"), kA}));
}

TEST_F(Animation, InTheMiddleOfATravelDownTheNextAnimationStartsDownFrom500) {
  form->Command1.click();
  simClock.advance(10.0 + 1.5 + 3.0);  // up, the turn, 3 s down
  ASSERT_DOUBLE_EQ(form->KDepart, 500);
  sent();
  form->Command1.click();
  EXPECT_TRUE(sent()[0].contains(QStringLiteral("\r\n   Objet libre k, paramètre: 500\r\nO point libre")));
  form->Command1.click();
  EXPECT_EQ(sent().mid(2, 2), (QStringList{QStringLiteral("   Objet libre k, paramètre: 500"), kB}));
}

TEST_F(Animation, AClickInsideTheRestIsHandledInsideItAndTheRestStillRunsToItsEnd) {
  form->Command1.click();
  sent();
  // The tick at 10 s rests until 11.5 s; the pupil clicks at 10.6 s.
  double clickedAt = -1;
  simClock.postInput(10.6, [&] {
    clickedAt = simClock.now();
    form->Command1.click();
  });
  simClock.advance(10.0);
  EXPECT_DOUBLE_EQ(clickedAt, 10.6);
  EXPECT_DOUBLE_EQ(simClock.now(), 11.5);
  const QStringList l = sent();
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0], kB);
  EXPECT_TRUE(l[1].contains(QStringLiteral("ka = 0\r\n")));
  EXPECT_EQ(l[2], kR);
  EXPECT_EQ(form->Command1.Caption(), QStringLiteral("Voir\rl'animation"));
  EXPECT_FALSE(form->Timer1.Enabled());
  simClock.advance(5.0);
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Animation, AFigureWithoutItsLinesIsLeftAloneAndNothingBreaks) {
  anim->withoutKLine = true;
  form->Command1.click();
  sent();
  simClock.advance(15.0);  // the watch finds no k: it does nothing
  EXPECT_TRUE(sent().isEmpty());
  // The way back finds no line of k: but ka and O are there, so it is rebuilt.
  form->Command1.click();
  EXPECT_EQ(sent().size(), 2);
  EXPECT_EQ(animation::returnText(QStringLiteral("rien"), 0), QString());
  EXPECT_EQ(animation::readK(QStringLiteral("   Objet libre k, paramètre: ")), 0);
  EXPECT_EQ(animation::readK(QStringLiteral("ka = 1")), -1);
  EXPECT_EQ(animation::readK(QString(40000, u' ') + QStringLiteral("Objet libre k, paramètre: 500")), -1);
}

TEST_F(Animation, AHundredCyclesKeepKWithinItsRangeAndTheWatchInStep) {
  form->Command1.click();
  int turns = 0;
  double lastKDepart = form->KDepart;
  for (int s = 0; s < 100 * 46; ++s) {  // 100 cycles up and down of 23 s, in half-seconds
    simClock.advance(0.5);
    ASSERT_GE(anim->k, 0);
    ASSERT_LE(anim->k, 500);
    if (form->KDepart != lastKDepart) {
      ++turns;
      lastKDepart = form->KDepart;
      EXPECT_EQ(anim->k, lastKDepart == 500 ? 500 : 0);
    }
  }
  EXPECT_GE(turns, 195);
  EXPECT_LE(simClock.activeTimers(), 3);  // no timer left behind
}

}  // namespace
}  // namespace lv::test
