// The figure without a mouse: the keyboard's way in, however the focus
// comes; Tab through the movable points and out, the arrows moving the point
// as a drag would, the focus ring; what a screen reader finds in the figure
// (how far a piece's place is, and which way) and what it is told as the
// keys move a point; two fingers at once.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointingDevice>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "component/canvas.h"
#include "component/canvas_accessible.h"
#include "component/component.h"
#include "geometry/description.h"
#include "geometry/places.h"
#include "platform/clock.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

// Two named points, a point on a segment, a handle without a name that
// carries a yellow square and snaps onto its place within 0.1, and the
// message shown when it lies there.
const QStringList kObjects = {
    "n entier libre de [0,50]",
    "   Objet libre n, paramètre: 10",
    "A point libre",
    "   Objet libre A, coordonnées: 0, 0",
    "   Rouge, marque épaisse",
    "B point libre",
    "   Objet libre B, coordonnées: 8, 0",
    "M point libre sur [AB]",
    "   Objet libre M, paramètre: 0.5",
    "h point libre",
    "   Objet libre h, coordonnées: 5, 5",
    "   Rouge, marque épaisse, sans nom",
    "C = A + (0, 2)",
    "D = A + (2, 2)",
    "E = A + (2, 0)",
    "a = A + (1, 1)",
    "m = µ(distance(h, a) < 0.1)",
    "g = h + m*(a - h)",
    "t = g - a",
    "q polygone ACDE translaté de t",
    "   Couleur (255,255,128), plein",
    "r point de coordonnées (-1/m, 6)",
    "   Vert foncé, sans marque, nom à droite",
};
const QStringList kAfter = {
    "C0 commande de la touche R: remettre A, h à leurs places mémorisées",
    "   Places mémorisées de C0: 0 0 5 5",
    "",
    "Le point r affiche le message: La pièce est posée",
};

lv::ComponentSettings settings() {
  lv::ComponentSettings s;
  s.textedelafigure = test::figureText(kObjects, kAfter);
  return s;
}

// The canvas between two buttons, in a window of its own.
class Access : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&before);
    canvas = static_cast<Canvas*>(c.widget());
    canvas->setMinimumSize(600, 400);
    layout->addWidget(canvas);
    layout->addWidget(&after);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
  }
  void TearDown() override {
    // The window does not own the component's widget.
    canvas->setParent(nullptr);
  }
  int node(const char* name) const { return c.figure().find(name); }
  QPointF at(const char* name) const {
    return View(c.world(), QRectF(canvas->rect())).toPixels(*c.figure().point(name));
  }
  void press(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }

  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  Component c{settings()};
  QWidget window;
  QPushButton before{"avant"}, after{"après"};
  Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(Access, TabStepsThroughTheMovablePointsInTheirOrderThenLeavesTheFigure) {
  before.setFocus(Qt::TabFocusReason);
  press(Qt::Key_Tab);
  ASSERT_TRUE(canvas->hasFocus());
  EXPECT_EQ(canvas->selected(), node("A"));
  EXPECT_TRUE(canvas->focusRingShown());
  press(Qt::Key_Tab);
  EXPECT_EQ(canvas->selected(), node("B"));
  press(Qt::Key_Tab);
  EXPECT_EQ(canvas->selected(), node("M"));
  press(Qt::Key_Tab);
  EXPECT_EQ(canvas->selected(), node("h"));
  press(Qt::Key_Tab);  // past the last point
  EXPECT_TRUE(after.hasFocus());
  press(Qt::Key_Tab, Qt::ShiftModifier);  // back in, at the last point
  EXPECT_EQ(canvas->selected(), node("h"));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(canvas->selected(), node("M"));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(canvas->selected(), node("A"));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(before.hasFocus());
}

TEST_F(Access, ArrowsMoveThePointAPlainOrALargeStepWithTheConstraintAndTheSnappingOfADrag) {
  canvas->setFocus(Qt::TabFocusReason);  // on A
  const QPointF a = at("A");
  press(Qt::Key_Right);
  press(Qt::Key_Right, Qt::ShiftModifier);
  press(Qt::Key_Up);
  // A point without places: one pixel, or a large step.
  EXPECT_NEAR(at("A").x() - a.x(), 1 + canvas->largeStep(), 1e-6);
  EXPECT_NEAR(at("A").y() - a.y(), -1, 1e-6);
  // The point on a segment follows the arrows along it and stays on it.
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  press(Qt::Key_Down, Qt::ShiftModifier);
  const Vec2 A = *c.figure().point("A"), B = *c.figure().point("B");
  EXPECT_NEAR(cross(*c.figure().point("M") - A, B - A), 0, 1e-9);
  for (int i = 0; i < 100; ++i) press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(c.figure().node(node("M")).param, 1.0);
  // The handle, brought within its snapping distance, lays the piece in place.
  press(Qt::Key_Tab);
  const View view(c.world(), QRectF(canvas->rect()));
  const QPointF target = view.toPixels(*c.figure().point("a"));
  while (at("h").x() - target.x() > 5) press(Qt::Key_Left, Qt::ShiftModifier);
  while (at("h").y() - target.y() < -5) press(Qt::Key_Down, Qt::ShiftModifier);
  while (at("h").x() - target.x() > 0.5) press(Qt::Key_Left);
  while (at("h").y() - target.y() < -0.5) press(Qt::Key_Down);
  EXPECT_EQ(*c.figure().point("g"), *c.figure().point("a"));
  EXPECT_TRUE(c.figure().point("r"));
  // A key of the figure still runs its command.
  press(Qt::Key_R);
  EXPECT_EQ(*c.figure().point("h"), (Vec2{5, 5}));
  EXPECT_EQ(canvas->selected(), node("h"));
}

TEST_F(Access, TheRingShowsForTheKeyboardAndNotForAClick) {
  canvas->setFocus(Qt::TabFocusReason);
  const QRectF ring = canvas->focusRing(node("A"));
  EXPECT_TRUE(ring.contains(at("A")));
  EXPECT_GE(ring.width(), 22);
  const QImage withRing = canvas->grab().toImage();
  const QPoint edge = ((at("A") + QPointF(ring.width() / 2 - 4, 0)) * withRing.devicePixelRatio()).toPoint();
  EXPECT_LT(withRing.pixelColor(edge).lightness(), 100);  // the dark ring, clear of the mark
  // A click takes the point for the arrows but shows no ring.
  QTest::mousePress(canvas, Qt::LeftButton, {}, at("B").toPoint());
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, at("B").toPoint());
  EXPECT_EQ(canvas->selected(), node("B"));
  EXPECT_FALSE(canvas->focusRingShown());
  press(Qt::Key_Left);
  EXPECT_TRUE(canvas->focusRingShown());
}

TEST_F(Access, AScreenReaderFindsEachPointThePieceItsMessageAndItsNumber) {
  QAccessibleInterface* fig = QAccessible::queryAccessibleInterface(canvas);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->role(), QAccessible::Canvas);
  struct Want {
    QAccessible::Role role;
    const char16_t* name;
    const char16_t* description;
  };
  auto check = [&](std::initializer_list<Want> wants) {
    ASSERT_EQ(fig->childCount(), static_cast<int>(wants.size()));
    int k = 0;
    for (const Want& w : wants) {
      QAccessibleInterface* ch = fig->child(k++);
      ASSERT_TRUE(ch);
      EXPECT_EQ(ch->role(), w.role);
      EXPECT_EQ(ch->text(QAccessible::Name), QString::fromUtf16(w.name));
      EXPECT_EQ(ch->text(QAccessible::Description), QString::fromUtf16(w.description));
      EXPECT_EQ(ch->parent(), fig);
      EXPECT_EQ(fig->indexOfChild(ch), k - 1);
    }
  };
  // The points in the figure's order: those the user moves, then those
  // only named; the handle says how far its place is and which way.
  check({{QAccessible::Graphic, u"point A", u"abscisse 0, ordonnée 0"},
         {QAccessible::Graphic, u"point B", u"abscisse 8, ordonnée 0"},
         {QAccessible::Graphic, u"point M", u"abscisse 4, ordonnée 0"},
         {QAccessible::Graphic, u"pièce jaune (carré)", u"à 5,66 de sa place, vers la gauche et vers le bas"},
         {QAccessible::Graphic, u"point C", u"abscisse 0, ordonnée 2"},
         {QAccessible::Graphic, u"point D", u"abscisse 2, ordonnée 2"},
         {QAccessible::Graphic, u"point E", u"abscisse 2, ordonnée 0"},
         {QAccessible::Graphic, u"point a", u"abscisse 1, ordonnée 1"},
         {QAccessible::Graphic, u"point g", u"abscisse 5, ordonnée 5"},
         {QAccessible::StaticText, u"n = 10", u""}});
  EXPECT_TRUE(fig->child(3)->state().focusable);
  EXPECT_FALSE(fig->child(4)->state().focusable);
  EXPECT_FALSE(fig->child(4)->actionInterface());
  const std::vector<FigureItem> before = canvas->items();
  c.executeligne("Objet libre h, coordonnées: 1.05, 1");
  // The message is the reader's once it has stood a while.
  check({{QAccessible::Graphic, u"point A", u"abscisse 0, ordonnée 0"},
         {QAccessible::Graphic, u"point B", u"abscisse 8, ordonnée 0"},
         {QAccessible::Graphic, u"point M", u"abscisse 4, ordonnée 0"},
         {QAccessible::Graphic, u"pièce jaune (carré)", u"à sa place"},
         {QAccessible::Graphic, u"point C", u"abscisse 0, ordonnée 2"},
         {QAccessible::Graphic, u"point D", u"abscisse 2, ordonnée 2"},
         {QAccessible::Graphic, u"point E", u"abscisse 2, ordonnée 0"},
         {QAccessible::Graphic, u"point a", u"abscisse 1, ordonnée 1"},
         {QAccessible::Graphic, u"point g", u"abscisse 1, ordonnée 1"},
         {QAccessible::StaticText, u"n = 10", u""}});
  clock.advance(Canvas::kMessageStands);
  check({{QAccessible::Graphic, u"point A", u"abscisse 0, ordonnée 0"},
         {QAccessible::Graphic, u"point B", u"abscisse 8, ordonnée 0"},
         {QAccessible::Graphic, u"point M", u"abscisse 4, ordonnée 0"},
         {QAccessible::Graphic, u"pièce jaune (carré)", u"à sa place"},
         {QAccessible::Graphic, u"point C", u"abscisse 0, ordonnée 2"},
         {QAccessible::Graphic, u"point D", u"abscisse 2, ordonnée 2"},
         {QAccessible::Graphic, u"point E", u"abscisse 2, ordonnée 0"},
         {QAccessible::Graphic, u"point a", u"abscisse 1, ordonnée 1"},
         {QAccessible::Graphic, u"point g", u"abscisse 1, ordonnée 1"},
         {QAccessible::Notification, u"La pièce est posée", u""},
         {QAccessible::StaticText, u"n = 10", u""}});
  // The figure's own description says its keys.
  const QString keys = fig->text(QAccessible::Description);
  EXPECT_TRUE(keys.contains(QStringLiteral("Maj et les flèches"))) << keys.toStdString();
  EXPECT_TRUE(keys.contains(QStringLiteral("La touche R lance une commande de la figure."))) << keys.toStdString();
  QAccessibleTextInterface* message = fig->child(9)->textInterface();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(0, -1), QStringLiteral("La pièce est posée"));
  // Told: the piece's new description, the message created and shown.
  const int h = node("h"), g = node("g"), r = node("r");
  EXPECT_EQ(changesToTell(before, canvas->items()),
            (std::vector<Told>{{FigureItem::Kind::Point, h, QAccessible::DescriptionChanged},
                               {FigureItem::Kind::NamedPoint, g, QAccessible::DescriptionChanged},
                               {FigureItem::Kind::Message, r, QAccessible::ObjectCreated},
                               {FigureItem::Kind::Message, r, QAccessible::ObjectShow}}));
  EXPECT_EQ(changesToTell(canvas->items(), before),
            (std::vector<Told>{{FigureItem::Kind::Message, r, QAccessible::ObjectHide},
                               {FigureItem::Kind::Message, r, QAccessible::ObjectDestroyed},
                               {FigureItem::Kind::Point, h, QAccessible::DescriptionChanged},
                               {FigureItem::Kind::NamedPoint, g, QAccessible::DescriptionChanged}}));
  // The same interface for the same item, and the focus on the keyboard's point.
  EXPECT_EQ(fig->child(3), fig->child(3));
  canvas->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Tab);
  ASSERT_TRUE(fig->focusChild());
  EXPECT_EQ(fig->focusChild()->text(QAccessible::Name), QStringLiteral("point B"));
  EXPECT_TRUE(fig->focusChild()->state().focused);
  EXPECT_FALSE(fig->child(0)->state().focused);
  const QRect rect = fig->child(1)->rect();
  EXPECT_TRUE(rect.contains(canvas->mapToGlobal(at("B").toPoint())));
  EXPECT_EQ(fig->childAt(rect.center().x(), rect.center().y()), fig->child(1));
}

TEST_F(Access, AMessageThatComesAndGoesWithinAStepIsNeverFoundAndOneThatStaysIs) {
  QAccessibleInterface* fig = QAccessible::queryAccessibleInterface(canvas);
  const int items = fig->childCount();
  auto messages = [&] {
    int n = 0;
    for (int k = 0; k < fig->childCount(); ++k) n += fig->child(k)->role() == QAccessible::Notification;
    return n;
  };
  // Laid in its place, then taken away 20 ms later, as a step of the
  // animation does.
  c.executeligne("Objet libre h, coordonnées: 1, 1");
  EXPECT_EQ(messages(), 0);
  clock.advance(0.02);
  c.executeligne("Objet libre h, coordonnées: 5, 5");
  clock.advance(1);
  EXPECT_EQ(messages(), 0);
  EXPECT_EQ(fig->childCount(), items);
  // Laid there to stay: found once it has stood, with no other change.
  c.executeligne("Objet libre h, coordonnées: 1, 1");
  clock.advance(Canvas::kMessageStands / 2);
  EXPECT_EQ(messages(), 0);
  clock.advance(Canvas::kMessageStands / 2);
  EXPECT_EQ(messages(), 1);
  EXPECT_EQ(fig->childCount(), items + 1);
  c.executeligne("Objet libre h, coordonnées: 5, 5");
  EXPECT_EQ(messages(), 0);
}

// However the figure gets the focus, the keyboard has a point at once: the
// last one used, else the first (by Shift+Tab, the last), and Right moves it.
struct Entry {
  const char* name;
  void (*enter)(Canvas&, QWidget& after);
  const char* point;  // the point the arrows then move
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

class FocusEntry : public Access, public ::testing::WithParamInterface<Entry> {};

TEST_P(FocusEntry, SelectsAPointThatTheArrowsMove) {
  GetParam().enter(*canvas, after);
  ASSERT_TRUE(canvas->hasFocus());
  const int p = node(GetParam().point);
  ASSERT_EQ(canvas->selected(), p);
  const QPointF was = at(GetParam().point);
  press(Qt::Key_Right);
  EXPECT_NEAR(at(GetParam().point).x() - was.x(), canvas->plainStep(p), 1e-6);
  EXPECT_TRUE(canvas->focusRingShown());
  // Out and back in another way: the point last used.
  after.setFocus(Qt::TabFocusReason);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 5, 5));
  EXPECT_EQ(canvas->selected(), p);
}

QAccessibleInterface* accessibleOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

INSTANTIATE_TEST_SUITE_P(
    Ways, FocusEntry,
    ::testing::Values(
        Entry{"a click on the empty figure",
              [](Canvas& c, QWidget&) { QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(c.width() - 5, 5)); }, "A"},
        Entry{"a screen reader's focus request on the figure",
              [](Canvas& c, QWidget&) {
                accessibleOf(&c)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
              },
              "A"},
        Entry{"a screen reader's focus request on a point",
              [](Canvas& c, QWidget&) {
                QAccessibleInterface* piece = accessibleOf(&c)->child(3);
                ASSERT_TRUE(piece->actionInterface());
                EXPECT_EQ(piece->actionInterface()->actionNames(),
                          QStringList{QAccessibleActionInterface::setFocusAction()});
                piece->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
              },
              "h"},
        Entry{"the program's own SetFocus", [](Canvas& c, QWidget&) { c.setFocus(); }, "A"},
        Entry{"Shift+Tab from after the figure",
              [](Canvas&, QWidget& after) {
                after.setFocus(Qt::TabFocusReason);
                QTest::keyClick(&after, Qt::Key_Tab, Qt::ShiftModifier);
              },
              "h"}));

TEST_F(Access, ThePieceSaysHowFarItsPlaceIsAndWhichWay) {
  struct Case {
    Vec2 handle;
    const char16_t* said;
  };
  // The place is at (1, 1), its window 0.1 wide on each side.
  const Case cases[] = {
      {{3, 1}, u"à 2 de sa place, vers la gauche"},
      {{-1.5, 1}, u"à 2,5 de sa place, vers la droite"},
      {{1, 4}, u"à 3 de sa place, vers le bas"},
      {{1, 0.5}, u"à 0,5 de sa place, vers le haut"},
      {{3.35, -0.5}, u"à 2,79 de sa place, vers la gauche et vers le haut"},
      {{-2, 3}, u"à 3,61 de sa place, vers la droite et vers le bas"},
      // Level with the place within half its window: one way only.
      {{3, 1.04}, u"à 2 de sa place, vers la gauche"},
      {{1.1, 1}, u"à 0,1 de sa place, vers la gauche"},  // on the window's edge
      {{1.05, 1}, u"à sa place"},
      {{1, 1}, u"à sa place"},
  };
  QAccessibleInterface* piece = QAccessible::queryAccessibleInterface(canvas)->child(3);
  for (const Case& k : cases) {
    c.executeligne(QStringLiteral("Objet libre h, coordonnées: %1, %2").arg(k.handle.x).arg(k.handle.y));
    EXPECT_EQ(piece->text(QAccessible::Description), QString::fromUtf16(k.said)) << k.handle.x << ", " << k.handle.y;
  }
}

TEST(PlacesPhrase, SaysEachPlaceNearestFirstWithThePolygonThatHoldsIt) {
  // Two named squares, a place in each and a third in neither.
  const auto f = test::readObjects({"A point libre",
                                    "   Objet libre A, coordonnées: 0, 0",
                                    "B = A + (4, 0)",
                                    "C = A + (4, 4)",
                                    "D = A + (0, 4)",
                                    "s polygone ABCD",
                                    "E = A + (10, 0)",
                                    "F = A + (14, 0)",
                                    "G = A + (14, 4)",
                                    "H = A + (10, 4)",
                                    "t polygone EFGH",
                                    "IJ = A + (11, 1)",
                                    "q polygone E, IJ, H",
                                    "h point libre",
                                    "   Objet libre h, coordonnées: 6.5, 2",
                                    "u = A + (2, 2)",
                                    "v = A + (12, 2)",
                                    "w = A + (6.5, 9)",
                                    "m = µ(distance(h, u) < 0.1) + µ(distance(h, v) < 0.1)",
                                    "n = µ(distance(h, w) < 0.2)"});
  ASSERT_TRUE(f);
  const int h = f->find("h");
  EXPECT_EQ(placesPhrase(*f, h, *f->point("h"), placesOf(*f, h), false),
            QStringLiteral("à 4,5 de sa place dans ABCD, vers la gauche ; à 5,5 de sa place dans EFGH, vers la "
                           "droite ; à 7 de sa place, vers le haut"));
  // In a place: which one.
  EXPECT_EQ(placesPhrase(*f, h, *f->point("v"), placesOf(*f, h), true), QStringLiteral("à sa place dans EFGH"));
  // The smallest polygon that holds a place names it.
  EXPECT_EQ(regionName(*f, {10.5, 2}), QStringLiteral("EIJH"));
  EXPECT_EQ(regionName(*f, {12, 2}), QStringLiteral("EFGH"));
  EXPECT_EQ(regionName(*f, {20, 2}), QString());
}

// What is said as the keys move the point: at once for a single press, once
// a held key has settled, at once when the piece falls into its place; and
// only while a screen reader listens. (Offscreen, Qt hands no event to a
// reader: what it would hear is each notification that comes among the
// figure's children, as its events follow their order.)
class Spoken : public Access {
 protected:
  void SetUp() override {
    Access::SetUp();
    QAccessible::setActive(true);
  }
  void TearDown() override {
    QAccessible::setActive(false);
    Access::TearDown();
  }
  // The notifications that came since the last call, in order.
  QStringList heard() {
    QStringList out;
    QAccessibleInterface* fig = QAccessible::queryAccessibleInterface(canvas);
    for (int k = 0; k < fig->childCount(); ++k) {
      QAccessibleInterface* i = fig->child(k);
      if (i->role() != QAccessible::Notification) continue;
      if (const QAccessible::Id id = QAccessible::uniqueId(i); !seen_.contains(id)) {
        seen_.insert(id);
        out << i->text(QAccessible::Name);
      }
    }
    return out;
  }
  void key(Qt::Key k, bool repeat, Qt::KeyboardModifiers m = {}, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, k, m, text, repeat);
    QApplication::sendEvent(canvas, &e);
  }

 private:
  QSet<QAccessible::Id> seen_;
};

TEST_F(Spoken, EachMoveIsSaidOnceTheKeysSettleAndFallingIntoPlaceAtOnce) {
  canvas->focusPoint(node("h"));
  key(Qt::Key_Left, false);  // a single press: said at once
  QStringList said = heard();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("pièce jaune (carré), à 5,"))) << said[0].toStdString();
  EXPECT_TRUE(said[0].endsWith(QStringLiteral("de sa place, vers la gauche et vers le bas")));
  EXPECT_EQ(canvas->announcement(), said[0]);
  // A held key: nothing until 300 ms after its last repeat.
  for (int k = 0; k < 5; ++k) {
    key(Qt::Key_Down, true);
    clock.advance(0.03);
    EXPECT_TRUE(heard().isEmpty());
  }
  clock.advance(Canvas::kSettleMs / 1000.0 - 0.031);
  EXPECT_TRUE(heard().isEmpty());
  clock.advance(0.002);
  said = heard();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("pièce jaune (carré), à 5,")));
  // Falling into its place while the key repeats: at once, and said once;
  // the message that came with it once it has stood.
  c.executeligne("Objet libre h, coordonnées: 1.3, 1");
  key(Qt::Key_Left, true, Qt::ShiftModifier);
  EXPECT_EQ(heard(), QStringList{QStringLiteral("pièce jaune (carré), à sa place")});
  clock.advance(Canvas::kMessageStands);
  EXPECT_EQ(heard(), QStringList{QStringLiteral("La pièce est posée")});
  clock.advance(1);
  EXPECT_TRUE(heard().isEmpty());
  // A key of the figure that moves the point is said too.
  key(Qt::Key_R, false, {}, QStringLiteral("r"));
  EXPECT_EQ(heard(),
            (QStringList{QStringLiteral("pièce jaune (carré), à 5,66 de sa place, vers la gauche et vers le bas")}));
  // Out of the figure, what was said goes with it.
  after.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(canvas->announcement(), QString());
  QAccessibleInterface* fig = QAccessible::queryAccessibleInterface(canvas);
  for (int k = 0; k < fig->childCount(); ++k) EXPECT_NE(fig->child(k)->role(), QAccessible::Notification);
}

TEST_F(Access, NothingIsSaidWithoutAScreenReader) {
  canvas->focusPoint(node("h"));
  press(Qt::Key_Left);
  press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(canvas->announcement(), QString());
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(Access, TwoFingersDragTwoPointsAtOnce) {
  std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
  const QPoint a = at("A").toPoint(), b = at("B").toPoint();
  const QPoint da(30, -40), db(-50, -20);
  QTest::touchEvent(canvas, touch.get()).press(0, a).press(1, b);
  QTest::touchEvent(canvas, touch.get()).move(0, a + da / 2).move(1, b + db / 2);
  QTest::touchEvent(canvas, touch.get()).move(0, a + da).move(1, b + db);
  QTest::touchEvent(canvas, touch.get()).release(0, a + da).release(1, b + db);
  EXPECT_NEAR(at("A").x() - a.x(), da.x(), 1.0);
  EXPECT_NEAR(at("A").y() - a.y(), da.y(), 1.0);
  EXPECT_NEAR(at("B").x() - b.x(), db.x(), 1.0);
  EXPECT_NEAR(at("B").y() - b.y(), db.y(), 1.0);
  // A second finger on a point a first one holds takes nothing.
  const QPoint a2 = at("A").toPoint();
  QTest::touchEvent(canvas, touch.get()).press(0, a2);
  QTest::touchEvent(canvas, touch.get()).stationary(0).press(1, a2 + QPoint(2, 0));
  QTest::touchEvent(canvas, touch.get()).stationary(0).move(1, a2 + QPoint(80, 0));
  QTest::touchEvent(canvas, touch.get()).release(0, a2).release(1, a2 + QPoint(80, 0));
  EXPECT_NEAR(at("A").x(), a2.x(), 1.0);
}
