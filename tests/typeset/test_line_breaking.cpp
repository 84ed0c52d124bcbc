// Line breaking: the rest of the word is measured before every character
// and a new line starts when it would pass the right edge.
#include <gtest/gtest.h>

#include "tests/typeset/recording_box.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

using test::Drawing;
using test::RecordedBox;

// Observation text into a cleared box.
void resume(RecordedBox& b, const QString& text, short reprise = 0) {
  QString t = text;
  EcritRésumé(b.box, t, reprise);
}

// The printed pieces, each with the index of its line (0 first).
struct Stroke {
  QString text;
  int line;
};
std::vector<Stroke> perLine(const RecordedBox& b, float y0, float step) {
  std::vector<Stroke> r;
  for (const auto& t : b.rec.of(Drawing::Text)) {
    const int n = static_cast<int>(std::lround((t.y - y0) / step));
    if (!r.empty() && r.back().line == n)
      r.back().text += t.text;
    else
      r.push_back({t.text, n});
  }
  return r;
}

class LineBreakingTest : public ::testing::Test {
 protected:
  RecordedBox b;
  float h = 0, sp = 0, y0 = 0;
  void SetUp() override {
    h = b.th("|");
    sp = b.tw(" ");
    y0 = static_cast<float>(0.3 * h);
  }
  std::vector<Stroke> lines() const {
    auto r = perLine(b, y0, h);
    return r;
  }
};

TEST_F(LineBreakingTest, ASpaceNeverBreaks) {
  // The space after "aaa" is printed past the edge and the next word goes
  // down.
  b.width(b.tw("aaa") + sp / 2);
  resume(b, QStringLiteral("aaa aaa"));
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].text, u"aaa ");
  EXPECT_EQ(l[0].line, 0);
  EXPECT_EQ(l[1].text, u"aaa");
  EXPECT_EQ(l[1].line, 1);
  EXPECT_GT(b.rec.of(Drawing::Text)[3].x + sp, b.box.ScaleWidth());
}

TEST_F(LineBreakingTest, AWordEndingOnTheEdgeFits) {
  b.width(b.tw("ab"));
  resume(b, QStringLiteral("ab"));
  EXPECT_EQ(b.rec.of(Drawing::Text)[0].y, y0);
  b.rec.drawings.clear();
  b.width(b.tw("ab") - 0.01f);
  resume(b, QStringLiteral("ab"));
  EXPECT_FLOAT_EQ(b.rec.of(Drawing::Text)[0].y, y0 + h);
}

TEST_F(LineBreakingTest, SpacesAtTheEndOfALineStayOnIt) {
  b.width(b.tw("ab"));
  resume(b, QStringLiteral("ab      c"));
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].text, u"ab      ");
  EXPECT_EQ(l[1].text, u"c");
}

TEST_F(LineBreakingTest, AWordTooWideGoesOneCharacterALineUntilItsRestFits) {
  const float w = b.tw("W");
  b.width(b.tw("WWW") + w / 2);
  resume(b, QStringLiteral("WWWWWW"));
  const auto l = lines();
  // A first break even at the start of the line, then one W a line until
  // the last three fit after the W before them.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].line, 1);
  EXPECT_EQ(l[0].text, u"W");
  EXPECT_EQ(l[1].line, 2);
  EXPECT_EQ(l[1].text, u"W");
  EXPECT_EQ(l[2].line, 3);
  EXPECT_EQ(l[2].text, u"W");
  EXPECT_EQ(l[3].line, 4);
  EXPECT_EQ(l[3].text, u"WWW");
}

TEST_F(LineBreakingTest, TheTestIsMadeAtEveryCharacterOnTheRestOfTheWord) {
  // "ab" fits after "x " but the wide rest of "abWWWWWW" does not: the word
  // breaks before "a", and again inside it.
  b.width(b.tw("x ab"));
  resume(b, QStringLiteral("x abWWWWWW"));
  const auto l = lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0].text, u"x ");
  EXPECT_EQ(l[1].line, 1);
  EXPECT_TRUE(l[1].text.startsWith(u"a"));
}

TEST_F(LineBreakingTest, ACarriageReturnIsMeasuredWithItsWord) {
  // The word "aa\rbbbbbbbb" is measured by its longest line: it does not fit
  // after "x ", though "aa" would. At the carriage return the rest of the
  // word, "bbbbbbbb" once more, does not fit after "aa" either: a bare new
  // line comes before the one the carriage return makes.
  b.width(b.tw("x bbbbbbbb") - 1);
  resume(b, QStringLiteral("x aa\rbbbbbbbb"));
  auto l = lines();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].text, u"x ");
  EXPECT_EQ(l[1].text, u"aa");
  EXPECT_EQ(l[1].line, 1);
  EXPECT_EQ(l[2].text, u"bbbbbbbb");
  EXPECT_EQ(l[2].line, 3);

  // With room for both, the carriage return alone ends the line.
  b.rec.drawings.clear();
  b.width(b.tw("x aa") + b.tw("bbbbbbbb"));
  resume(b, QStringLiteral("x aa\rbbbbbbbb"));
  l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].text, u"x aa");
  EXPECT_EQ(l[1].line, 1);
}

TEST_F(LineBreakingTest, ALeadingCarriageReturnThatDoesNotFitLeavesAnEmptyLine) {
  b.width(b.tw("aaaa") + 1.5f * b.tw("b"));
  resume(b, QStringLiteral("aaaa"));
  resume(b, QStringLiteral("\rbb"), -1);
  auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].text, u"bb");
  EXPECT_EQ(l[1].line, 2);  // a bare new line, then the carriage return's

  b.rec.drawings.clear();
  resume(b, QStringLiteral("aaaa"));
  resume(b, QStringLiteral("\rb"), -1);
  l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].line, 1);
}

TEST_F(LineBreakingTest, AnAppendedTextWithoutCarriageReturnGoesOnOnTheLine) {
  resume(b, QStringLiteral("aa"));
  resume(b, QStringLiteral("bb"), -1);
  const auto l = lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].text, u"aabb");
}

TEST_F(LineBreakingTest, AWordWithEqualsNeedsMoreThanTwoSpacesMore) {
  // Wide enough for "a=b" and 2 spaces after "x ", not for 2.16 spaces.
  const float start = b.tw("x") + sp;
  b.width(start + b.tw("a=b") + 2.0f * sp);
  resume(b, QStringLiteral("x a=b"));
  auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].text, u"a==b");

  // The same word without "=" stays.
  b.rec.drawings.clear();
  b.width(start + b.tw("a-b") + 2.0f * sp);
  resume(b, QStringLiteral("x a-b"));
  EXPECT_EQ(lines().size(), 1u);

  // And with room for the margin, the word with "=" stays too.
  b.rec.drawings.clear();
  b.width(start + b.tw("a=b") + 2.3f * sp);
  resume(b, QStringLiteral("x a=b"));
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(LineBreakingTest, TheLastWordIsMeasuredToTheEnd) {
  b.width(b.tw("x yyy") - 1);
  resume(b, QStringLiteral("x yyy"));
  EXPECT_EQ(lines().size(), 2u);
}

// The construction renderer: italic margin and indent, "&" line gaps,
// words measured without their codes.
class ConstructionLineBreakingTest : public ::testing::Test {
 protected:
  RecordedBox b;
  void construction(const QString& text) {
    b.rec.drawings.clear();
    QString t = text;
    EcritConsigne(b.box, t);
  }
  // Width and space in italic serif, as the box measures after "$i".
  float twItalic(const QString& s) {
    b.box.setFontName(QStringLiteral("Times New Roman"));
    b.box.setFontItalic(true);
    const float w = b.tw(s);
    b.box.setFontName(QStringLiteral("Comic Sans MS"));
    b.box.setFontItalic(false);
    return w;
  }
};

TEST_F(ConstructionLineBreakingTest, InItalicAWordStopsEightTenthsOfASpaceFromTheEdge) {
  const float w = twItalic("abc"), sp = twItalic(" ");
  // The line starts 0.8 sp in and must end 0.8 sp before the edge.
  b.width(w + 1.7f * sp);
  construction(QStringLiteral("!$iabc"));
  auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_FLOAT_EQ(t[0].x, static_cast<float>(0.8 * sp));
  EXPECT_EQ(t[0].y, 0.0f);
  EXPECT_EQ(t[2].y, 0.0f);
  EXPECT_TRUE(t[0].font.italic);

  b.width(w + 1.5f * sp);
  construction(QStringLiteral("!$iabc"));
  t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_GT(t[2].y, 0.0f);

  // Upright, the same width holds the word with room to spare.
  construction(QStringLiteral("!abc"));
  t = b.rec.of(Drawing::Text);
  EXPECT_EQ(t[2].y, 0.0f);
  EXPECT_EQ(t[0].x, 0.0f);
}

TEST_F(ConstructionLineBreakingTest, EveryLineInItalicStartsIndented) {
  const float sp = twItalic(" ");
  b.width(twItalic("mot mot") + 2.0f * sp);
  construction(QStringLiteral("!$imot mot mot\rmot"));
  float yBefore = -1;
  int starts = 0;
  for (const auto& t : b.rec.of(Drawing::Text)) {
    if (t.y != yBefore) {
      EXPECT_FLOAT_EQ(t.x, static_cast<float>(0.8 * sp)) << t.y;
      ++starts;
    }
    yBefore = t.y;
  }
  EXPECT_EQ(starts, 3);  // after a break and after a carriage return
}

TEST_F(ConstructionLineBreakingTest, ATextStartingWithAmpersandSpreadsTheBrokenLines) {
  const float h = b.th("|");
  b.width(b.tw("mot mot") + b.tw(" ") / 2);
  construction(QStringLiteral("&mot mot mot\rmot"));
  const auto t = b.rec.of(Drawing::Text);
  ASSERT_EQ(t.size(), 14u);  // the "&" is not shown
  EXPECT_FLOAT_EQ(t[0].y, static_cast<float>(0.3 * h));
  EXPECT_EQ(t[7].y, t[0].y);
  // A break adds 0.3 h; the carriage return does not.
  EXPECT_FLOAT_EQ(t[8].y, static_cast<float>(static_cast<float>(t[0].y + h) + 0.3 * h));
  EXPECT_FLOAT_EQ(t[11].y, t[8].y + h);

  // Without the leading "&", the lines are one line height apart, and an
  // "&" further on is only not shown.
  construction(QStringLiteral("mot mot &mot\rmot"));
  const auto u = b.rec.of(Drawing::Text);
  ASSERT_EQ(u.size(), 14u);
  EXPECT_FLOAT_EQ(u[8].y, u[0].y + h);
}

TEST_F(ConstructionLineBreakingTest, AWordIsMeasuredWithoutItsCodes) {
  b.width(b.tw("ab"));
  construction(QStringLiteral("!$Ra$Nb"));
  for (const auto& t : b.rec.of(Drawing::Text)) EXPECT_EQ(t.y, 0.0f) << t.text.toStdString();
  // The observation renderer measures it whole and breaks.
  b.rec.drawings.clear();
  QString t = QStringLiteral("$Ra$Nb");
  short r = 0;
  EcritRésumé(b.box, t, r);
  EXPECT_GT(b.rec.of(Drawing::Text).front().y, static_cast<float>(0.3 * b.th("|")));
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Words are printed one character at a time but measured whole: a word
// that fits on a line must end where its measure said, at every width.
TEST(LineBreaking, AWordThatFitsIsNeverBroken) {
  const QString phrase = QString::fromUtf8(
      "En déplaçant les cinq pièces, montre qu'elles peuvent à la fois recouvrir les carrés FORT "
      "et LOUP ou le carré de l'hypoténuse. Tu peux déplacer O, F et U.");
  for (double points : {6.75, 9.75}) {
    for (float width = 1500; width < 6000; width += 15.0f) {
      test::RecordedBox b(width, points);
      QString t = phrase;
      short r = 0;
      EcritRésumé(b.box, t, r);
      const auto pieces = b.rec.of(test::Drawing::Text);
      for (size_t k = 1; k < pieces.size(); ++k)
        if (pieces[k].y != pieces[k - 1].y) {
          ASSERT_EQ(pieces[k - 1].text, u" ") << "size " << points << ", width " << width << ": broken before \""
                                              << pieces[k].text.toStdString() << "\"";
        }
    }
  }
}

}  // namespace
}  // namespace lv
