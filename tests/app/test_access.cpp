// The activity for a pupil who reads with a screen reader, or who has only
// the keyboard: the texts through Qt's accessibility interfaces, the Tab
// order, and the whole activity done with keys alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "app/start.h"
#include "component/canvas.h"
#include "component/component.h"
#include "geometry/view.h"
#include "platform/clock.h"

namespace lv::test {
namespace {

class Access : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::simulate(1280, 1024);
    form = createWindow();
    form->Load();
    component = dynamic_cast<component::Component*>(form->Figure.component());
    ASSERT_NE(component, nullptr);
    canvas = static_cast<component::Canvas*>(component->widget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->widget()));
    QApplication::setActiveWindow(form->widget());
  }
  void TearDown() override {
    form.reset();
    Screen::simulate(0, 0);
  }
  static QString textOf(const Control& c) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
    return a && a->textInterface() ? a->textInterface()->text(0, -1) : QString();
  }
  QAccessibleInterface* figure() const { return QAccessible::queryAccessibleInterface(canvas); }
  // The names of the figure's children that a screen reader is told of.
  QStringList children() const {
    QStringList out;
    for (int k = 0; k < figure()->childCount(); ++k) out << figure()->child(k)->text(QAccessible::Name);
    return out;
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  void press(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(focus(), k, m); }
  QPointF at(const QString& point) const {
    return geometry::View(component->world(), QRectF(canvas->rect())).toPixels(*component->figure().point(point));
  }

  SimulatedClock simClock;
  ScopedClock installed{simClock};
  std::unique_ptr<Form1> form;
  component::Component* component = nullptr;
  component::Canvas* canvas = nullptr;
};

TEST_F(Access, TheBoxesTextsAndTheLabelsAreFoundThroughQtsAccessibility) {
  // The animation's state is read in the figure.
  EXPECT_TRUE(children().contains(QStringLiteral("k = 147")));
  const QString construction = textOf(form->PictHypo);
  EXPECT_TRUE(construction.contains(QStringLiteral("FOU est un triangle rectangle en O avec OU > OF")));
  EXPECT_TRUE(construction.contains(QStringLiteral("Tu peux déplacer O, F et U")));
  EXPECT_FALSE(construction.contains(u'$'));
  EXPECT_FALSE(construction.contains(QStringLiteral("  ")));

  const QString activity = textOf(form->PictDonc);
  EXPECT_TRUE(activity.startsWith(QStringLiteral("En déplaçant les cinq pièces")));
  EXPECT_TRUE(activity.endsWith(QStringLiteral("ne permet pas de la prouver !")));
  form->Command1.click();
  const QString animation = textOf(form->PictDonc);
  EXPECT_TRUE(animation.startsWith(QStringLiteral("Les cinq pièces semblent pouvoir recouvrir")));
  form->Command1.click();
  EXPECT_EQ(textOf(form->PictDonc), activity);

  for (const Label* l : {&form->Label1, &form->Label2}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l->widget());
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    ASSERT_EQ(a->relations(QAccessible::Labelled).size(), 1);
  }
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(form->Label1.widget())->relations(QAccessible::Labelled)[0].first->object(),
      form->PictHypo.widget());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form->PictHypo.widget())->role(), QAccessible::Paragraph);
  // No padding blanks, whatever the tooltips hold.
  for (const CommandButton* b : {&form->CommandRéduire, &form->CommandAgrandir, &form->CommandFin}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b->widget());
    EXPECT_EQ(a->text(QAccessible::Name), a->text(QAccessible::Name).trimmed());
    EXPECT_EQ(a->text(QAccessible::Description), a->text(QAccessible::Name));
  }
}

TEST_F(Access, TabGoesFromTheModeButtonToTheFigureAndFromTheLogoBackToTheModeButton) {
  form->Command1.SetFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(focus(), canvas);
  EXPECT_EQ(canvas->selected(), component->figure().find(QStringLiteral("O")));
  for (int k = 0; k < 8; ++k) press(Qt::Key_Tab);
  EXPECT_EQ(focus(), form->CommandRéduire.widget());
  // Return presses the mode button; the focus then goes to the logo, and
  // the next Tab to the mode button.
  form->Command1.SetFocus();
  press(Qt::Key_Return);
  EXPECT_EQ(form->Command1.Caption(), QStringLiteral("Faire\rl'activité"));
  EXPECT_TRUE(form->PictLogo.hasFocus());
  press(Qt::Key_Tab);
  EXPECT_EQ(focus(), form->Command1.widget());
  press(Qt::Key_Space);
  EXPECT_EQ(form->Command1.Caption(), QStringLiteral("Voir\rl'animation"));
}

TEST_F(Access, WithKeysAloneThePupilLaysTheFivePiecesOnTheSmallSquaresThenKeyRPutsThemBack) {
  const QString message = QStringLiteral("Les 5 pièces recouvrent les carrés des côtés de l'angle droit");
  QStringList pieces;
  for (const QString& name : children())
    if (name.startsWith(QStringLiteral("pièce"))) pieces << name;
  EXPECT_EQ(pieces,
            (QStringList{QStringLiteral("pièce vert pâle (triangle rectangle)"),
                         QStringLiteral("pièce vert-jaune (triangle rectangle)"),
                         QStringLiteral("pièce verte (quadrilatère)"), QStringLiteral("pièce bleu pâle (quadrilatère)"),
                         QStringLiteral("pièce jaune (carré)")}));
  const QStringList start = children();
  form->Command1.SetFocus();
  press(Qt::Key_Tab);  // O
  for (int k = 0; k < 3; ++k) press(Qt::Key_Tab);
  for (int piece = 1; piece <= 5; ++piece) {
    const QString handle = QStringLiteral("c0%1").arg(piece), place = QStringLiteral("a0%1").arg(piece);
    ASSERT_EQ(canvas->selected(), component->figure().find(handle));
    EXPECT_FALSE(children().contains(message));
    // Tens first, then ones, as near as whole pixels go.
    auto step = [&](Qt::Key less, Qt::Key more, auto coordinate) {
      for (double d = coordinate(at(place)) - coordinate(at(handle)); std::abs(d) >= 5;
           d = coordinate(at(place)) - coordinate(at(handle)))
        press(d < 0 ? less : more, Qt::ShiftModifier);
      for (double d = coordinate(at(place)) - coordinate(at(handle)); std::abs(d) > 0.5;
           d = coordinate(at(place)) - coordinate(at(handle)))
        press(d < 0 ? less : more);
    };
    step(Qt::Key_Left, Qt::Key_Right, [](QPointF p) { return p.x(); });
    step(Qt::Key_Up, Qt::Key_Down, [](QPointF p) { return p.y(); });
    EXPECT_EQ(*component->figure().point(QStringLiteral("g0%1").arg(piece)), *component->figure().point(place));
    EXPECT_EQ(figure()->focusChild()->text(QAccessible::Description),
              piece < 5 ? QStringLiteral("à sa place dans LOUP") : QStringLiteral("à sa place dans FORT"));
    if (piece < 5) press(Qt::Key_Tab);
  }
  // Read once it has stood a moment.
  simClock.advance(component::Canvas::kMessageStands);
  EXPECT_TRUE(children().contains(message));
  press(Qt::Key_R);
  EXPECT_EQ(children(), start);
  EXPECT_EQ(focus(), canvas);
}

// A pupil who hears the figure and holds no mouse: from the mode button,
// guided only by what is said (the point the focus lands on, then what each
// move says), lays the five pieces into the square on the hypotenuse: the
// way to go first across, then up or down, with the large step that stops
// level with a place.
TEST_F(Access, GuidedOnlyByWhatIsSaidThePupilLaysTheFivePiecesInTheHypotenusesSquareInAtMostAHundredKeys) {
  QAccessible::setActive(true);
  struct Off {
    ~Off() { QAccessible::setActive(false); }
  } off;
  const QString done = QStringLiteral("Les 5 pièces recouvrent le carré de l'hypoténuse");
  form->Command1.SetFocus();
  int keys = 0;
  QString said, way;
  auto press = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
    ++keys;
    QTest::keyClick(focus(), k, m);
    simClock.advance(0.5);  // the pupil listens before the next key
    // Where the focus lands is said; a move says what it did.
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(focus());
    if (k == Qt::Key_Tab && focus() == canvas) at = figure()->focusChild();
    said = k == Qt::Key_Tab ? at->text(QAccessible::Name) + QStringLiteral(", ") + at->text(QAccessible::Description)
                            : canvas->announcement();
  };
  press(Qt::Key_Tab);
  while (!children().contains(done) && keys < 200) {
    if (!said.startsWith(QStringLiteral("pièce")) || said.contains(QStringLiteral("à sa place dans FUSE"))) {
      press(Qt::Key_Tab);
      continue;
    }
    // In another place, on the way: on the same way.
    if (!said.contains(QStringLiteral("à sa place dans"))) {
      const QString toFuse = said.section(QStringLiteral(", "), 1)
                                 .split(QStringLiteral(" ; "))
                                 .filter(QStringLiteral("dans FUSE"))
                                 .value(0);
      ASSERT_FALSE(toFuse.isEmpty()) << said.toStdString();
      for (const char* w : {"vers la gauche", "vers la droite", "vers le haut", "vers le bas"})
        if (toFuse.contains(QString::fromUtf8(w))) {
          way = QString::fromUtf8(w);
          break;
        }
    }
    const Qt::Key k = way.endsWith(QStringLiteral("gauche"))   ? Qt::Key_Left
                      : way.endsWith(QStringLiteral("droite")) ? Qt::Key_Right
                      : way.endsWith(QStringLiteral("haut"))   ? Qt::Key_Up
                                                               : Qt::Key_Down;
    press(k, Qt::ShiftModifier);
  }
  EXPECT_TRUE(children().contains(done));
  EXPECT_LE(keys, 100);
  RecordProperty("keys", keys);
  std::printf("the five pieces in the square on the hypotenuse in %d keys\n", keys);
}

}  // namespace
}  // namespace lv::test
