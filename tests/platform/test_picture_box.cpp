// The drawing surface: the text cursor, lines and arcs, measuring, and the
// persistent image, checked against recorded calls and the image's pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"

namespace lv {
namespace {

// Checks the drawing surface two ways at once: the calls it reports to an observer, and the
// colours that end up in its image. The fixture gives the tests a form, a borderless box on it and
// a recorder, and the tests read the recorded calls back in order beside the cursor and
// persistentPixel. Coordinates are twips, 15 to a pixel, so 600 twips is pixel 40. The observer
// tells what was asked for and the pixels what was drawn, so a test of shape or colour needs the
// second.
struct Call {
  char kind;  // 'p' printed, 'l' line, 'c' circle, 'x' cleared
  float a = 0, b = 0, c = 0, d = 0;
  QString text;
  Colour colour = 0;
};

// Flattens each report into one Call, in the order they arrive; the font and the int of a line are
// dropped. A kind that has no use for a field leaves it zero.
struct CallRecorder : DrawObserver {
  std::vector<Call> calls;
  void printed(Twips x, Twips y, const QString& t, const Font&, Colour col) override {
    calls.push_back({'p', x, y, 0, 0, t, col});
  }
  void line(Twips x1, Twips y1, Twips x2, Twips y2, Colour col, int) override {
    calls.push_back({'l', x1, y1, x2, y2, {}, col});
  }
  void circle(Twips x, Twips y, Twips r, Colour col, float s, float e) override {
    calls.push_back({'c', x, y, r, s, {}, col});
    calls.back().d = s;
    // A Call has four floats and a circle needs five, so the end angle goes to a list of its own,
    // which holds one entry per circle rather than per call.
    ends.push_back(e);
  }
  void cleared() override { calls.push_back({'x', 0, 0, 0, 0, {}, 0}); }
  std::vector<float> ends;
};

class Box : public ::testing::Test {
 protected:
  // No border keeps the scale equal to the outer size, 400 by 200 pixels, and AutoRedraw makes
  // drawing land in the image that persistentPixel reads. The recorder is attached last, so
  // nothing done here can show up in its calls.
  void SetUp() override {
    box.Move(0, 0, 6000, 3000);
    box.setBorderStyle(0);
    box.setBackColor(RGB(229, 229, 229));
    box.setForeColor(RGB(0, 0, 128));
    box.setFontName(QStringLiteral("Comic Sans MS"));
    box.setFontSize(8.25);
    box.setAutoRedraw(true);
    box.setObserver(&rec);
  }
  // Declared before the box, which is built on it and must be destroyed first.
  Form form;
  PictureBox box{form};
  CallRecorder rec;
};

TEST_F(Box, PrintMovesTheCursorByTheTextWidthAndLineEndsGoDownOneLine) {
  const Twips line = box.TextHeight(QStringLiteral("A"));
  box.setCurrentX(300);
  box.setCurrentY(150);
  box.Print(QStringLiteral("FORT"));
  EXPECT_FLOAT_EQ(box.CurrentX(), 300 + box.TextWidth(QStringLiteral("FORT")));
  EXPECT_FLOAT_EQ(box.CurrentY(), 150);
  box.Print();
  EXPECT_FLOAT_EQ(box.CurrentX(), 0);
  EXPECT_FLOAT_EQ(box.CurrentY(), 150 + line);
  // A carriage return in the text ends the line as a bare Print does.
  box.Print(QStringLiteral("ab\rcd"));
  EXPECT_NEAR(box.CurrentX(), box.TextWidth(QStringLiteral("cd")), 0.01);
  EXPECT_FLOAT_EQ(box.CurrentY(), 150 + 2 * line);
  // FORT, ab and cd: the bare Print moves the cursor but reports nothing, and the carriage return
  // splits one Print into two reports.
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_EQ(rec.calls[1].text, QStringLiteral("ab"));
  EXPECT_EQ(rec.calls[2].text, QStringLiteral("cd"));
  EXPECT_FLOAT_EQ(rec.calls[2].a, 0);
  EXPECT_FLOAT_EQ(rec.calls[2].b, 150 + 2 * line);
}

TEST_F(Box, MultiLineTextMeasuresItsLongestLineAndTheSumOfItsLines) {
  const QString s = QStringLiteral("Si\rtu n'y parviens\rpas");
  EXPECT_FLOAT_EQ(box.TextWidth(s), box.TextWidth(QStringLiteral("tu n'y parviens")));
  EXPECT_FLOAT_EQ(box.TextHeight(s), 3 * box.TextHeight(QStringLiteral("x")));
  // An empty string still counts as one line high, though it has no characters.
  EXPECT_FLOAT_EQ(box.TextHeight(QString()), box.TextHeight(QStringLiteral("x")));
  // Guards against a width that loses a fraction at each letter: 66 letters may fall short of 66
  // single widths by less than one letter.
  EXPECT_GT(box.TextWidth(QString(66, u'A')), 65 * box.TextWidth(QStringLiteral("A")));
}

TEST_F(Box, FontSizeReadsBackTheSizeInEffect) {
  struct Case {
    double asked;
    float read;
  };
  // Sizes in effect are whole pixels, 0.75 points each. 8.6 / 0.75 is 11.47, which gives 11 pixels
  // and reads back 8.25; 0.1 would give no pixel at all and is held at one, 0.75.
  for (const Case c : {Case{8.25, 8.25f}, Case{8.4, 8.25f}, Case{8.6, 8.25f}, Case{3.75, 3.75f}, Case{6.75, 6.75f},
                       Case{9.75, 9.75f}, Case{0.75, 0.75f}, Case{0.1, 0.75f}}) {
    box.setFontSize(c.asked);
    EXPECT_FLOAT_EQ(box.FontSize(), c.read) << c.asked;
  }
  box.setFontSize(9.75);
  box.setFontSize(0);  // refused: the size stays
  EXPECT_FLOAT_EQ(box.FontSize(), 9.75f);
  // The name reads back as set, whatever face it resolves to.
  box.setFontName(QStringLiteral("Times New Roman"));
  EXPECT_EQ(box.FontName(), QStringLiteral("Times New Roman"));
}

TEST_F(Box, LinesStartAtTheGivenPointOrTheCurrentOneAndLeaveTheCurrentPointAtTheirEnd) {
  struct Case {
    const char* name;
    std::function<void(PictureBox&)> draw;
    float x1, y1, x2, y2;
    Colour colour;
  };
  const Colour navy = RGB(0, 0, 128), red = RGB(255, 0, 0);
  // Offsets count from the start of the line: 150 + 45 and 300 - 30 end at (195, 270), and from
  // the current point 60 - 15 and 75 + 300 end at (45, 375). The cases share one box, so those
  // that begin at the current point set it first.
  const std::vector<Case> cases = {
      {"absolute", [](PictureBox& b) { b.Line(150, 300, 900, 600); }, 150, 300, 900, 600, navy},
      {"from start by offset", [](PictureBox& b) { b.LineStep(150, 300, 45, -30, RGB(255, 0, 0)); }, 150, 300, 195, 270,
       red},
      {"from current point",
       [](PictureBox& b) {
         b.setCurrentX(60);
         b.setCurrentY(75);
         b.LineTo(600, 90);
       },
       60, 75, 600, 90, navy},
      {"from current point by offset",
       [](PictureBox& b) {
         b.setCurrentX(60);
         b.setCurrentY(75);
         b.LineToStep(-15, 300);
       },
       60, 75, 45, 375, navy},
  };
  for (const auto& c : cases) {
    rec.calls.clear();
    c.draw(box);
    ASSERT_EQ(rec.calls.size(), 1u) << c.name;
    const Call& a = rec.calls[0];
    EXPECT_EQ(a.kind, 'l') << c.name;
    EXPECT_FLOAT_EQ(a.a, c.x1) << c.name;
    EXPECT_FLOAT_EQ(a.b, c.y1) << c.name;
    EXPECT_FLOAT_EQ(a.c, c.x2) << c.name;
    EXPECT_FLOAT_EQ(a.d, c.y2) << c.name;
    EXPECT_EQ(a.colour, c.colour) << c.name;
    EXPECT_FLOAT_EQ(box.CurrentX(), c.x2) << c.name;
    EXPECT_FLOAT_EQ(box.CurrentY(), c.y2) << c.name;
  }
}

// y 300 is pixel row 20, and 285 and 315 are rows 19 and 21. Exact equality on all three fails if
// smoothing spreads the line over two rows.
TEST_F(Box, ALevelLineIsOneSharpPixelInThePersistentImage) {
  box.Line(150, 300, 1500, 300);
  EXPECT_EQ(box.persistentPixel(600, 300), RGB(0, 0, 128));
  EXPECT_EQ(box.persistentPixel(600, 285), RGB(229, 229, 229));
  EXPECT_EQ(box.persistentPixel(600, 315), RGB(229, 229, 229));
}

TEST_F(Box, ArcsRunCounterclockwiseFromThreeOclockAsSeenOnScreen) {
  // The upper arc from 30° to 150°: drawn above the centre, never below.
  const Twips cx = 1500, cy = 1500, r = 600;
  box.Circle(cx, cy, r, RGB(255, 0, 0), 0.5235f, 2.618f);
  EXPECT_FLOAT_EQ(box.CurrentX(), cx);
  EXPECT_FLOAT_EQ(box.CurrentY(), cy);
  // The grey background has equal red and blue and so gives 0, while red ink gives a large
  // difference even where smoothing has blended it with the grey.
  auto redness = [&](Twips x, Twips y) { return redOf(box.persistentPixel(x, y)) - blueOf(box.persistentPixel(x, y)); };
  EXPECT_GT(redness(cx, cy - r), 50);  // top
  EXPECT_LT(redness(cx, cy + r), 1);   // bottom: not drawn
  EXPECT_LT(redness(cx + r, cy), 1);   // 0°: outside the arc
  // An arc whose end angle is below its start still runs counterclockwise:
  // from 330° round through 0° to 30°, on the right.
  box.Cls();
  box.Circle(cx, cy, r, RGB(255, 0, 0), 5.76f, 0.5235f);
  EXPECT_GT(redness(cx + r, cy), 50);
  EXPECT_LT(redness(cx - r, cy), 1);
  ASSERT_FALSE(rec.ends.empty());
  // The end angle is reported as passed, below the start, not raised by a full turn.
  EXPECT_FLOAT_EQ(rec.ends.back(), 0.5235f);
}

TEST_F(Box, ClsClearsToTheBackgroundAndHomesTheCursor) {
  box.Line(0, 0, 3000, 3000);
  box.Print(QStringLiteral("x"));
  box.Cls();
  EXPECT_FLOAT_EQ(box.CurrentX(), 0);
  EXPECT_FLOAT_EQ(box.CurrentY(), 0);
  // This point lay on the diagonal drawn above, so it shows background only if the image was
  // really wiped.
  EXPECT_EQ(box.persistentPixel(1500, 1500), RGB(229, 229, 229));
  EXPECT_EQ(rec.calls.back().kind, 'x');
}

TEST_F(Box, DrawingWithAutoRedrawStaysInThePersistentImageAndSurvivesARepaint) {
  box.Line(150, 150, 1500, 150);
  box.setAutoRedraw(false);
  box.Line(150, 600, 1500, 600);  // not persistent
  box.widget()->repaint();
  EXPECT_EQ(box.persistentPixel(600, 150), RGB(0, 0, 128));
  EXPECT_EQ(box.persistentPixel(600, 600), RGB(229, 229, 229));
  // Both show on screen.
  const QImage shown = box.snapshot();
  const double dpr = shown.devicePixelRatio();
  // Column 40 lies on both lines, at rows 10 and 40; the snapshot is in device pixels, hence the
  // scaling by its ratio.
  EXPECT_EQ(shown.pixelColor(int(40 * dpr), int(10 * dpr)), QColor(0, 0, 128));
  EXPECT_EQ(shown.pixelColor(int(40 * dpr), int(40 * dpr)), QColor(0, 0, 128));
  // Cls without AutoRedraw leaves the persistent image as background.
  box.Cls();
  EXPECT_EQ(box.persistentPixel(600, 150), RGB(0, 0, 128));
  const QImage after = box.snapshot();
  // The line drawn without AutoRedraw is gone from the screen, while the persistent one is still
  // in its image.
  EXPECT_EQ(after.pixelColor(int(40 * dpr), int(40 * dpr)), QColor(229, 229, 229));
}

TEST_F(Box, PrintedTextLandsInTheForeColourBelowTheCursor) {
  box.setFontSize(24);
  box.setCurrentX(300);
  box.setCurrentY(300);
  box.Print(QStringLiteral("MMMM"));
  int ink = 0;
  // Steps of 15 twips visit each pixel once. Whatever differs from the background counts as ink,
  // so smoothed edges count too.
  for (Twips x = 300; x < box.CurrentX(); x += 15)
    for (Twips y = 300; y < 300 + box.TextHeight(QStringLiteral("M")); y += 15)
      if (box.persistentPixel(x, y) != RGB(229, 229, 229)) ++ink;
  EXPECT_GT(ink, 50);
  // 285 is the pixel row just above the cursor: text hangs down from CurrentY, and no part of it
  // may reach higher across the full width.
  for (Twips x = 0; x < 6000; x += 15) EXPECT_EQ(box.persistentPixel(x, 285), RGB(229, 229, 229));
}

// Two pixels of 15 twips on two sides take 60 from each dimension, so 1140 leaves 1080. The box
// has this border from the start, and removing it gives the full width back at once.
TEST(BoxBorder, TheBorderTakesTwoPixelsOnEachSideOfTheScale) {
  Form form;
  PictureBox box(form);
  box.Move(0, 0, 1140, 945);
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 1140 - 60);
  EXPECT_FLOAT_EQ(box.ScaleHeight(), 945 - 60);
  box.setBorderStyle(0);
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 1140);
}

}  // namespace
}  // namespace lv
