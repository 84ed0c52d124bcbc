// The drawn symbols, through the renderers' walk: the lines and arcs each
// construct draws (end points, colours, angles), what it prints where, and
// where it leaves the cursor.
#include <gtest/gtest.h>

#include "tests/typeset/recording_box.h"
#include "typeset/symbols.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

using test::Drawing;
using test::RecordedBox;

constexpr Colour kDarkBlue = RGB(0, 0, 128);
constexpr Colour kGrey = RGB(192, 192, 192);
// Away from the origin, so that a symbol placed from 0 instead of from the cursor fails, and the
// hat has room above the line.
constexpr float X0 = 300, Y0 = 600;

// An observation text appended at (X0, Y0) in a box wide enough for it.
class SymbolTest : public ::testing::Test {
 protected:
  RecordedBox b{9000};
  float h = 0, sp = 0;

  // Measured in the font the box starts with. A test that changes the font or its size must
  // measure again before it compares.
  void SetUp() override {
    h = b.th(QStringLiteral("|"));
    sp = b.tw(QStringLiteral(" "));
  }
  // A reprise of -1 neither clears the box nor moves the cursor, so the drawing starts exactly at
  // (X0, Y0) in the box's own font and colour. This reader prints "$" codes as characters; a test
  // of codes or vectors needs construction().
  void written(const QString& text) {
    b.box.setCurrentX(X0);
    b.box.setCurrentY(Y0);
    QString t = text;
    short reprise = -1;
    EcritRésumé(b.box, t, reprise);
  }
  // The construction renderer from the top left of the box ("!" is added).
  void construction(const QString& text) {
    // The "!" drops the 0.3 h margin, so the first line lies at y = 0 and expected positions need
    // no offset.
    QString t = QStringLiteral("!") + text;
    EcritConsigne(b.box, t);
  }
};

// The order of the end points counts: the same line drawn from its other end fails. A wrong kind
// leaves this helper alone, and the calling test goes on.
void expectTrait(const Drawing& t, float x1, float y1, float x2, float y2, Colour c) {
  ASSERT_EQ(t.kind, Drawing::Stroke);
  EXPECT_FLOAT_EQ(t.x, x1);
  EXPECT_FLOAT_EQ(t.y, y1);
  EXPECT_FLOAT_EQ(t.x2, x2);
  EXPECT_FLOAT_EQ(t.y2, y2);
  EXPECT_EQ(t.colour, c);
}

TEST_F(SymbolTest, GreaterIsTwoStrokesAndTheCursorAfter) {
  written(QStringLiteral(">"));
  // Half an "a" is left before the sign and a whole "a" after its tip; the sign itself is as wide
  // as "_".
  const float X1 = X0 + b.tw("a") / 2.0f, w = b.tw("_");
  const auto strokes = b.rec.of(Drawing::Stroke);
  ASSERT_EQ(strokes.size(), 2u);
  expectTrait(strokes[0], X1, Y0 + h / 4, X1 + w, Y0 + h / 2, kDarkBlue);
  expectTrait(strokes[1], X1 + w, Y0 + h / 2, X1, Y0 + 3 * h / 4, kDarkBlue);
  EXPECT_TRUE(b.rec.text().isEmpty());
  EXPECT_FLOAT_EQ(b.box.CurrentX(), X1 + w + b.tw("a"));
  EXPECT_FLOAT_EQ(b.box.CurrentY(), Y0);
}

TEST_F(SymbolTest, GreaterOrEqualAddsTheBarAndConsumesTheEquals) {
  written(QStringLiteral(">=b"));
  const float X1 = X0 + b.tw("a") / 2.0f, w = b.tw("_");
  const auto strokes = b.rec.of(Drawing::Stroke);
  // Worked with h = 240: the lower stroke goes from 120 down to 180, and 40 more gives the bar's
  // ends at 160 and 220, which are 2h/3 and 11h/12.
  ASSERT_EQ(strokes.size(), 3u);
  // The bar parallel to the lower stroke, h/6 below it.
  expectTrait(strokes[2], X1, Y0 + 11 * h / 12, X1 + w, Y0 + 2 * h / 3, kDarkBlue);
  const auto texts = b.rec.of(Drawing::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"b");
  EXPECT_FLOAT_EQ(texts[0].x, X1 + w + b.tw("a"));
  EXPECT_FLOAT_EQ(texts[0].y, Y0);
}

TEST_F(SymbolTest, GreaterThenSpaceThenEquals) {
  written(QStringLiteral("> ="));
  // Two strokes and no bar: the space keeps ">" and "=" from being read as a pair.
  EXPECT_EQ(b.rec.of(Drawing::Stroke).size(), 2u);
  EXPECT_EQ(b.rec.text(), u" ==");  // the space, then the long equals sign
}

TEST_F(SymbolTest, SubscriptSmallerLowerThenTheBaseSize) {
  b.box.setFontSize(8.4);  // read back as 8.25: the base size is the size in effect
  // The drop of the subscript is a share of the base line height, so h is taken again at the new
  // size and before anything is written.
  h = b.th("|");
  written(QStringLiteral("x_2y"));
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].text, u"2");
  // 8.25 × 1.2 = 9.9, cut to 9, and 9 × 0.75 = 6.75.
  EXPECT_FLOAT_EQ(t[1].font.points(), 6.75f);  // Int(8.25 × 1.2) × 0.75
  EXPECT_FLOAT_EQ(t[1].y, static_cast<float>(Y0 + 0.3 * h));
  EXPECT_EQ(t[2].text, u"y");
  EXPECT_FLOAT_EQ(t[2].font.points(), 8.25f);
  EXPECT_FLOAT_EQ(t[2].y, Y0);
  EXPECT_FLOAT_EQ(b.box.FontSize(), 8.25f);
}

TEST_F(SymbolTest, SubscriptAtTheEndPrintsNothing) {
  written(QStringLiteral("_"));
  EXPECT_TRUE(b.rec.text().isEmpty());
  // With no character to lower, the box must still come back to its starting size and line, or
  // text appended later would be small.
  EXPECT_FLOAT_EQ(b.box.FontSize(), 9.75f);
  EXPECT_FLOAT_EQ(b.box.CurrentY(), Y0);
}

TEST_F(SymbolTest, DecimalPoint) {
  // The character after the point decides: ".5" gets a comma with nothing before it, while "2."
  // keeps its point although a digit comes before.
  struct {
    const char* text;
    const char16_t* printed;
  } const cases[] = {{"3.14", u"3,14"}, {"a. b", u"a. b"}, {"x.y", u"x.y"}, {"2.", u"2."}, {".5", u",5"}};
  for (const auto& c : cases) {
    // The recording joins all that was printed since it was last cleared, so each case starts it
    // afresh.
    b.rec.drawings.clear();
    written(QString::fromUtf8(c.text));
    EXPECT_EQ(b.rec.text(), QString::fromUtf16(c.printed)) << c.text;
  }
}

TEST_F(SymbolTest, DegreeMovedRight) {
  written(QStringLiteral("\u00B0"));
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, u"\u00B0");
  EXPECT_FLOAT_EQ(t[0].x, static_cast<float>(X0 + 0.45 * sp));
}

TEST_F(SymbolTest, ParallelIsTwoSlashesPulledTogether) {
  written(QStringLiteral("///"));
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 3u);  // the parallel sign, then a plain "/"
  // The first slash stands one space in, and the second starts 0.45 of a space before the first
  // one ends. With a space of 100 and a slash of 80, they fall at 400 and 435, and the plain "/"
  // at 435 + 80 + 100 = 615.
  const float x1 = X0 + sp;
  const float x2 = static_cast<float>(x1 + b.tw("/") - 0.45 * sp);
  EXPECT_FLOAT_EQ(t[0].x, x1);
  EXPECT_FLOAT_EQ(t[1].x, x2);
  EXPECT_FLOAT_EQ(t[2].x, x2 + b.tw("/") + sp);
}

TEST_F(SymbolTest, HatOverItsGreyShadowThenTheLetter) {
  written(QStringLiteral("^A"));
  const float wn = b.tw("A");
  // The hat is centred on the letter that follows and reaches 1.25 letter widths to each side. Its
  // top is h/4 above the line and its feet h/12 below the line's top, since h/3 - h/4 = h/12.
  const float xc = X0 + wn / 2, yt = Y0 - h / 4, dx = static_cast<float>(1.25 * wn), dy = h / 3;
  const auto strokes = b.rec.of(Drawing::Stroke);
  ASSERT_EQ(strokes.size(), 6u);
  // The grey copies, 15 to the right and 15 to the left, come before the dark strokes; in the
  // other order they would cover them.
  expectTrait(strokes[0], xc + 15, yt, xc + 15 - dx, yt + dy, kGrey);
  expectTrait(strokes[1], xc + 15, yt, xc + 15 + dx, yt + dy, kGrey);
  expectTrait(strokes[2], xc - 15, yt, xc - 15 - dx, yt + dy, kGrey);
  expectTrait(strokes[3], xc - 15, yt, xc - 15 + dx, yt + dy, kGrey);
  expectTrait(strokes[4], xc, yt, xc - dx, yt + dy, kDarkBlue);
  expectTrait(strokes[5], xc, yt, xc + dx, yt + dy, kDarkBlue);
  // The letter is printed by the next step, under the hat.
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, u"A");
  EXPECT_FLOAT_EQ(t[0].x, X0);
  EXPECT_FLOAT_EQ(t[0].y, Y0);
}

TEST_F(SymbolTest, HatAtTheEndOfTheTextBecomesTwoVerticalStrokes) {
  written(QStringLiteral("^"));
  const auto strokes = b.rec.of(Drawing::Stroke);
  // The missing letter has width 0, so both sides of the hat fall on x = X0 while the height stays
  // h/3.
  ASSERT_EQ(strokes.size(), 6u);
  expectTrait(strokes[4], X0, Y0 - h / 4, X0, Y0 - h / 4 + h / 3, kDarkBlue);
  expectTrait(strokes[5], X0, Y0 - h / 4, X0, Y0 - h / 4 + h / 3, kDarkBlue);
  EXPECT_FLOAT_EQ(b.box.CurrentX(), X0);
  EXPECT_FLOAT_EQ(b.box.CurrentY(), Y0);
}

TEST_F(SymbolTest, ArcOverTheLetter) {
  // A colour other than the starting one, to show that the arc takes the box's current colour.
  b.box.setForeColor(RGB(255, 0, 0));
  written(QStringLiteral("~AB"));
  const auto arcs = b.rec.of(Drawing::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_FLOAT_EQ(arcs[0].x, X0);
  EXPECT_FLOAT_EQ(arcs[0].y, static_cast<float>(Y0 + 0.39 * b.th("a")));
  EXPECT_FLOAT_EQ(arcs[0].radius, b.tw("A"));
  EXPECT_EQ(arcs[0].colour, RGB(255, 0, 0));
  // The two angles are π/6 and 5π/6 to the digits kept, that is 30° to 150° in radians.
  EXPECT_FLOAT_EQ(arcs[0].start, 0.5235f);
  EXPECT_FLOAT_EQ(arcs[0].end, 2.618f);
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FLOAT_EQ(t[0].x, X0);
  EXPECT_EQ(b.rec.text(), u"AB");
}

TEST_F(SymbolTest, ArcAtTheEndOfTheTextHasRadiusZero) {
  written(QStringLiteral("~"));
  const auto arcs = b.rec.of(Drawing::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  // The radius is the width of the next letter; with none the arc is still drawn, with radius 0,
  // and the cursor stays put.
  EXPECT_EQ(arcs[0].radius, 0.0f);
  EXPECT_FLOAT_EQ(b.box.CurrentX(), X0);
}

TEST_F(SymbolTest, LongEqualsIsTwoEqualsSpreadApart) {
  written(QStringLiteral("=b"));
  const double d = 0.72 * sp;
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 3u);
  const float x1 = static_cast<float>(X0 + d);
  EXPECT_EQ(t[0].text, u"=");
  EXPECT_FLOAT_EQ(t[0].x, x1);
  EXPECT_FLOAT_EQ(t[1].x, static_cast<float>(x1 + d));
  // The second sign is placed from the start of the first, not from its end: with a space of 100,
  // d is 72 and the signs fall at 372 and 444. The casts repeat the rounding of the cursor, kept
  // as a float between steps.
  EXPECT_FLOAT_EQ(t[2].x, static_cast<float>(static_cast<float>(x1 + d) + b.tw("=") + d));
}

TEST_F(SymbolTest, VectorArrowOverTheName) {
  construction(QStringLiteral("$FAB$c"));
  const float w = b.tw("-");
  const float X1 = b.tw("AB");
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, u"AB");
  EXPECT_EQ(t[1].text, u"c");
  EXPECT_FLOAT_EQ(t[1].x, X1);
  const auto strokes = b.rec.of(Drawing::Stroke);
  ASSERT_EQ(strokes.size(), 3u);
  // The shaft runs along the top of the line, here y = 0, for the width of the name. The upper
  // barb therefore ends at a negative y.
  expectTrait(strokes[0], 0, 0, X1, 0, kDarkBlue);
  expectTrait(strokes[1], X1, 0, X1 - w, -h / 12, kDarkBlue);
  expectTrait(strokes[2], X1, 0, X1 - w, h / 12, kDarkBlue);
}

TEST_F(SymbolTest, VectorWithoutClosingDollarTakesTheSpaceAndSkipsTheLetter) {
  // The name takes up to two characters and stops early just at a "$". In "$FA Bc" it is "A " and
  // the reading consumes five characters, so "B" is lost and "c" comes next.
  struct {
    const char* text;
    const char16_t* underArrow;
    const char16_t* printed;
  } const cases[] = {{"$FA$c", u"A", u"Ac"}, {"$FA Bc", u"A ", u"A c"}, {"$F", u"", u""}, {"$fAB$", u"AB", u"AB"}};
  for (const auto& c : cases) {
    b.rec.drawings.clear();
    construction(QString::fromUtf8(c.text));
    EXPECT_EQ(b.rec.text(), QString::fromUtf16(c.printed)) << c.text;
    const auto strokes = b.rec.of(Drawing::Stroke);
    ASSERT_EQ(strokes.size(), 3u) << c.text;
    EXPECT_FLOAT_EQ(strokes[0].x2, b.tw(QString::fromUtf16(c.underArrow))) << c.text;
  }
}

TEST_F(SymbolTest, StrokesFollowTheColourOfTheCodes) {
  construction(QStringLiteral("$R>$V^x"));
  const auto strokes = b.rec.of(Drawing::Stroke);
  // Two strokes for ">" and six for the hat: four of shadow, then two in the colour "$V" has set
  // by then.
  ASSERT_EQ(strokes.size(), 8u);
  EXPECT_EQ(strokes[0].colour, RGB(255, 0, 0));
  EXPECT_EQ(strokes[1].colour, RGB(255, 0, 0));
  EXPECT_EQ(strokes[2].colour, kGrey);  // the hat's shadow stays grey
  EXPECT_EQ(strokes[7].colour, RGB(0, 255, 0));
}

TEST_F(SymbolTest, SymbolsLeaveTheFontAlone) {
  // Bold and underline are switched on once, then every kind of symbol follows, so one that reset
  // the font would show in the letters after it. The size is left out of the checks because the
  // subscript changes it.
  construction(QStringLiteral("$G$S>=x_2y^a~b=c//d\u00B0$FAB$e"));
  for (const auto& t : b.rec.of(Drawing::Text)) {
    EXPECT_TRUE(t.font.bold) << t.text.toStdString();
    EXPECT_TRUE(t.font.underline) << t.text.toStdString();
  }
  EXPECT_TRUE(b.box.FontBold());
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
}

// The codes: the font and colour the next letter is printed in.
struct CodeCase {
  const char* codes;
  const char* font;
  bool italic, bold, underlined;
  Colour colour;
};

class CodeTest : public ::testing::TestWithParam<CodeCase> {};

// The call sets font, style and colour before it reads the codes, so each row starts from the same
// upright dark blue whatever the box held.
TEST_P(CodeTest, NextLetter) {
  const auto& c = GetParam();
  RecordedBox b;
  QString t = QStringLiteral("!") + QString::fromUtf8(c.codes) + QStringLiteral("a");
  EcritConsigne(b.box, t);
  const auto texts = b.rec.of(Drawing::Text);
  // A single text also shows that an unknown code takes its character with it: "$x$?$ " leaves no
  // "x", "?" or space.
  ASSERT_EQ(texts.size(), 1u) << c.codes;  // a code prints nothing
  const Drawing& a = texts[0];
  EXPECT_EQ(a.text, u"a");
  EXPECT_EQ(a.font.name, QString::fromUtf8(c.font)) << c.codes;
  EXPECT_EQ(a.font.italic, c.italic) << c.codes;
  EXPECT_EQ(a.font.bold, c.bold) << c.codes;
  EXPECT_EQ(a.font.underline, c.underlined) << c.codes;
  EXPECT_EQ(a.colour, c.colour) << c.codes;
}

constexpr const char* kComic = "Comic Sans MS";
constexpr const char* kTimes = "Times New Roman";
// "$S", "$G" and "$I" switch their style on and off in turn, in either case of the letter; a
// colour code sets its colour until another replaces it, and "$N" goes back to dark blue.
INSTANTIATE_TEST_SUITE_P(Table, CodeTest,
                         ::testing::Values(CodeCase{"", kComic, false, false, false, kDarkBlue},
                                           CodeCase{"$S", kComic, false, false, true, kDarkBlue},
                                           CodeCase{"$S$s", kComic, false, false, false, kDarkBlue},
                                           CodeCase{"$R", kComic, false, false, false, RGB(255, 0, 0)},
                                           CodeCase{"$R$N", kComic, false, false, false, kDarkBlue},
                                           CodeCase{"$b", kComic, false, false, false, RGB(0, 0, 255)},
                                           CodeCase{"$V", kComic, false, false, false, RGB(0, 255, 0)},
                                           CodeCase{"$G", kComic, false, true, false, kDarkBlue},
                                           CodeCase{"$G$G", kComic, false, false, false, kDarkBlue},
                                           CodeCase{"$i", kTimes, true, false, false, kDarkBlue},
                                           CodeCase{"$I", kTimes, true, false, false, kDarkBlue},
                                           CodeCase{"$i$I", kComic, false, false, false, kDarkBlue},
                                           CodeCase{"$x$?$ ", kComic, false, false, false, kDarkBlue}));

TEST(Code, ItalicFromAnotherFontGoesBackToTheUprightFont) {
  RecordedBox b;
  b.box.setFontName(QStringLiteral("Arial"));
  b.box.setFontItalic(true);
  // Called directly, because the renderer would first put the box in its own font. The name of the
  // font decides, not the italic flag: any name but the upright one leads back to upright.
  symbols::code(b.box, QStringLiteral("I"));
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
  EXPECT_FALSE(b.box.FontItalic());
  // Only the exact name counts.
  b.box.setFontName(QStringLiteral("comic sans ms"));
  // Were the case ignored, this call would go to the italic serif instead.
  symbols::code(b.box, QStringLiteral("I"));
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
}

TEST(Code, ADollarAtTheEndEndsTheWalk) {
  RecordedBox b;
  QString t = QStringLiteral("!ab$");
  EcritConsigne(b.box, t);
  // The "$" counts for two characters, which takes the walk past the end; it prints nothing and no
  // code applies.
  EXPECT_EQ(b.rec.text(), u"ab");
}

}  // namespace
}  // namespace lv
