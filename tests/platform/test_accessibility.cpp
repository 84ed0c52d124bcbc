// The controls as a screen reader finds them through Qt's accessibility
// interfaces: the boxes' texts and their announcements, labels that name a
// box, buttons named without padding, pressed with Return; the boxes' Tab
// stops while a reader is active; and the small buttons a finger presses.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/picture_box.h"

namespace lv {
namespace {

// A screen reader comes for the length of a test (as Qt's bridge announces
// one; offscreen, Qt passes no event on to a reader, so none is counted
// here: the end-to-end runs hear them through AT-SPI).
struct ReaderActive {
  // The flag belongs to the whole process and is set back to false, not to its former value, so
  // two of these must not overlap. Being tied to a scope, it is also cleared when an ASSERT leaves
  // the test early.
  ReaderActive() { QAccessible::setActive(true); }
  ~ReaderActive() { QAccessible::setActive(false); }
};

// Qt owns the interface and drops it with its widget: don't delete it, nor keep it past the
// control's life.
QAccessibleInterface* of(const Control& c) { return QAccessible::queryAccessibleInterface(c.widget()); }

TEST(Accessibility, ABoxWithATextIsAParagraphReadWholeInFrenchAndAnotherAPicture) {
  Form f;
  PictureBox box(f), logo(f);
  box.setAccessibleName(QStringLiteral("Construction"));
  logo.setAccessibleName(QStringLiteral("Logo"));
  box.setSpokenText(QStringLiteral("  FOU est un triangle rectangle.\nTu peux déplacer O. "));
  QAccessibleInterface* a = of(box);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->role(), QAccessible::Paragraph);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Construction"));
  QAccessibleTextInterface* t = a->textInterface();
  ASSERT_TRUE(t);
  // The spaces at both ends are gone and the line break inside is kept. The offsets below count in
  // this trimmed text: "est" is 4 to 7, not 6 to 9.
  const QString whole = QStringLiteral("FOU est un triangle rectangle.\nTu peux déplacer O.");
  EXPECT_EQ(t->text(0, t->characterCount()), whole);
  EXPECT_EQ(t->text(0, -1), whole);
  EXPECT_EQ(t->text(4, 7), QStringLiteral("est"));
  // Start from values no run can have, so that the checks below prove that attributes() wrote
  // both.
  int start = -1, end = -1;
  EXPECT_EQ(t->attributes(3, &start, &end), QStringLiteral("language:fr-FR;"));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, whole.size());
  int s = 0, e = 0;
  // The first sentence has 30 characters and the break is at 30, so the second line starts at 31
  // and offset 33 falls inside it. Trimming leaves open whether a line comes with its break.
  EXPECT_EQ(t->textAtOffset(33, QAccessible::LineBoundary, &s, &e).trimmed(), QStringLiteral("Tu peux déplacer O."));

  EXPECT_EQ(of(logo)->role(), QAccessible::Graphic);
  EXPECT_FALSE(of(logo)->textInterface());
}

TEST(Accessibility, BoxesAreTabStopsOnlyWhileAScreenReaderIsActiveAndOnlyWithAText) {
  Form f;
  PictureBox text(f), picture(f);
  // Set before any reader is there: the policy has to change when the reader comes, not only when
  // a text is set.
  text.setSpokenText(QStringLiteral("Un texte."));
  EXPECT_EQ(text.widget()->focusPolicy(), Qt::NoFocus);
  {
    ReaderActive reader;
    EXPECT_EQ(text.widget()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(picture.widget()->focusPolicy(), Qt::NoFocus);
    // Clearing the box takes its spoken text away too, and with it the Tab stop, while the reader
    // is still active.
    text.Cls();
    EXPECT_EQ(text.widget()->focusPolicy(), Qt::NoFocus);
    text.setSpokenText(QStringLiteral("Un autre."));
    EXPECT_EQ(text.widget()->focusPolicy(), Qt::TabFocus);
  }
  EXPECT_EQ(text.widget()->focusPolicy(), Qt::NoFocus);
  // SetFocus still gives a box the focus.
  f.Show();
  // The focus policy limits Tab and clicks, not a focus set by code, so a box with NoFocus can
  // still take it.
  picture.SetFocus();
  EXPECT_TRUE(picture.hasFocus());
}

TEST(Accessibility, ABoxShowsItsFocusOnlyWhenAReaderTabbedToIt) {
  Form f;
  f.setWidth(6000);
  f.setHeight(4000);
  PictureBox box(f), other(f);
  box.setBorderStyle(0);
  box.setBackColor(RGB(229, 229, 229));
  box.Move(300, 300, 3000, 1500);
  box.setSpokenText(QStringLiteral("Un texte."));
  other.Move(300, 2400, 600, 600);
  f.Show();
  // A widget has the keyboard focus only in the active window; without this the checks on focus
  // would depend on the platform.
  QApplication::setActiveWindow(f.widget());
  // Counts the pixels darker than a grey of 100. The background is 229 and the border is off, so
  // what it finds can only be the focus frame.
  auto dark = [&] {
    const QImage img = box.snapshot();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100;
    return n;
  };
  box.SetFocus();  // as the program gives its logo the focus after a button
  ASSERT_TRUE(box.hasFocus());
  EXPECT_EQ(dark(), 0);
  {
    ReaderActive reader;
    box.SetFocus();
    EXPECT_EQ(dark(), 0) << "the program's own focus draws nothing, a reader or not";
    // The focus has to leave first: Qt ignores setFocus on a widget that already has it, and the
    // Tab reason would never arrive.
    other.SetFocus();
    box.widget()->setFocus(Qt::TabFocusReason);
    EXPECT_GT(dark(), 100) << "a reader's user who tabbed here sees where the focus is";
  }
  // The box still has the focus it got by Tab; the reader's leaving alone must remove the frame.
  EXPECT_EQ(dark(), 0) << "no reader, no frame";
}

TEST(Accessibility, ALabelNamesItsBoxAndTheBoxKnowsItsLabel) {
  Form f;
  PictureBox box(f);
  // Held by pointer so that the label can be destroyed while its box lives on.
  auto label = std::make_unique<Label>(f);
  label->setCaption(QStringLiteral("Construction"));
  label->setBuddy(box);
  QAccessibleInterface* l = of(*label);
  EXPECT_EQ(l->role(), QAccessible::StaticText);
  EXPECT_EQ(l->text(QAccessible::Name), QStringLiteral("Construction"));
  // The relation is checked from both ends: the label must lead to the box, and further down the
  // box to the label.
  const auto labelled = l->relations(QAccessible::Labelled);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled[0].first->object(), box.widget());
  const auto labels = of(box)->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->object(), label->widget());
  // A label gone leaves no relation behind.
  label.reset();
  EXPECT_TRUE(of(box)->relations(QAccessible::Label).isEmpty());
}

TEST(Accessibility, AButtonIsNamedAndDescribedWithoutTheTooltipsPadding) {
  Form f;
  CommandButton b(f);
  b.setFontName(QStringLiteral("Webdings"));
  b.setCaption(QStringLiteral("0"));
  b.setToolTipText(QStringLiteral(" Réduire "));
  EXPECT_EQ(b.ToolTipText(), QStringLiteral(" Réduire "));  // the tooltip itself keeps it
  // The caption is only a character in a symbol font, so the name must come from the tooltip,
  // trimmed, and not be "0".
  EXPECT_EQ(of(b)->text(QAccessible::Name), QStringLiteral("Réduire"));
  EXPECT_EQ(of(b)->text(QAccessible::Description), QStringLiteral("Réduire"));
}

TEST(Keyboard, ReturnEnterAndSpacePressAFocusedButton) {
  Form f;
  CommandButton b(f);
  b.Move(0, 0, 1500, 600);
  int clicks = 0;
  b.onClick = [&] { ++clicks; };
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
  b.SetFocus();
  QTest::keyClick(b.widget(), Qt::Key_Return);
  QTest::keyClick(b.widget(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(b.widget(), Qt::Key_Space);
  // One click for each key: a count above 3 would mean that a press and its release both clicked.
  EXPECT_EQ(clicks, 3);
  QTest::keyClick(b.widget(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks, 3);
}

TEST(Keyboard, AButtonShowsItsFocusOnceTheKeyboardBringsOrUsesIt) {
  Form f;
  CommandButton a(f), b(f);
  a.Move(0, 0, 1500, 600);
  b.Move(0, 900, 1500, 600);
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
  QApplication::setActiveWindow(f.widget());
  // Puts the focus elsewhere, so that the picture taken next shows the first button without it.
  b.SetFocus();
  const QImage plain = a.widget()->grab().toImage();
  a.SetFocus();  // the program's choice, or the window opening
  EXPECT_EQ(a.widget()->grab().toImage(), plain);
  b.SetFocus();
  a.widget()->setFocus(Qt::TabFocusReason);
  EXPECT_NE(a.widget()->grab().toImage(), plain);
  b.SetFocus();
  a.SetFocus();
  // Shift presses nothing, yet using the keyboard is enough to reveal a focus the program had set
  // itself.
  QTest::keyClick(a.widget(), Qt::Key_Shift);
  EXPECT_NE(a.widget()->grab().toImage(), plain);
}

// Two small buttons side by side at the top right corner of a form.
class FingerReach : public ::testing::Test {
 protected:
  void SetUp() override {
    f.setWidth(9000);
    f.setHeight(6000);
    for (CommandButton* b : {&left, &right}) b->setFontName(QStringLiteral("Webdings"));
    left.Move(7950, 30, 270, 255);
    right.Move(8235, 30, 270, 255);
    left.onClick = [this] { ++leftClicks; };
    right.onClick = [this] { ++rightClicks; };
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.widget()));
  }
  void TearDown() override { delete touch; }
  // Both events go to the form, in its coordinates, and not to a button, so finding the button is
  // left to the code under test. Each statement's temporary sequence is sent as it is destroyed,
  // which makes the press and the release two separate events.
  void tap(QPoint at) {
    QTest::touchEvent(f.widget(), touch).press(0, at);
    QTest::touchEvent(f.widget(), touch).release(0, at);
  }
  QPoint corner(const CommandButton& b) const { return b.widget()->geometry().topRight(); }
  // Declared before the buttons, which are built on it and must be destroyed before it.
  Form f;
  CommandButton left{f}, right{f};
  QPointingDevice* touch = QTest::createTouchDevice();
  int leftClicks = 0, rightClicks = 0;
};

TEST_F(FingerReach, AFingerBesideASmallButtonPressesItAndTheNearestOfTwo) {
  const QRect r = right.widget()->geometry();
  tap(QPoint(r.center().x(), r.bottom() + 12));  // below it, on the bare form
  EXPECT_EQ(rightClicks, 1);
  tap(QPoint(r.right() + 6, r.top()));
  EXPECT_EQ(rightClicks, 2);
  // A touch on the button itself must count once, not a second time through the reach around it.
  tap(r.center());  // on the button itself
  EXPECT_EQ(rightClicks, 3);
  const QRect l = left.widget()->geometry();
  // Left of both buttons, so the left one is nearer; the right one's count must stay at 3.
  tap(QPoint(l.left() - 10, l.center().y()));
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(rightClicks, 3);
}

TEST_F(FingerReach, OutOfReachOrWithTheMouseNothingIsPressed) {
  const QRect r = right.widget()->geometry();
  tap(QPoint(r.center().x(), r.bottom() + CommandButton::kFingerReach + 4));
  // Only 6 pixels below the button, nearer than the 12 at which a finger pressed it in the test
  // above: here it is the mouse, not the distance, that makes the difference.
  QTest::mouseClick(f.widget(), Qt::LeftButton, {}, QPoint(r.center().x(), r.bottom() + 6));
  EXPECT_EQ(leftClicks + rightClicks, 0);
}

}  // namespace
}  // namespace lv
