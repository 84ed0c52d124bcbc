// The markup reader: which construct begins at a position and how many
// characters it consumes, for both readers; the word the line breaking
// measures.
#include <gtest/gtest.h>

#include "typeset/markup.h"

namespace lv::markup {
namespace {

struct ReadingCase {
  const char16_t* text;
  qsizetype i;
  Construct construction;  // read by the construction box
  qsizetype consumedC;
  Construct observation;  // read by the observation box
  qsizetype consumedO;
};

class ReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTest, ConstructAndCharactersConsumed) {
  const auto& c = GetParam();
  const QString t = QString::fromUtf16(c.text);
  const Reading lc = readAt(t, c.i, Reader::Construction);
  const Reading lo = readAt(t, c.i, Reader::Observation);
  EXPECT_EQ(lc.construct, c.construction);
  EXPECT_EQ(lc.consumed, c.consumedC);
  EXPECT_EQ(lo.construct, c.observation);
  EXPECT_EQ(lo.consumed, c.consumedO);
}

using C = Construct;
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingTest,
    ::testing::Values(
        ReadingCase{u"a>=b", 2, C::GreaterOrEqual, 2, C::GreaterOrEqual, 2},
        ReadingCase{u"a>b", 2, C::Greater, 1, C::Greater, 1}, ReadingCase{u"a> =b", 2, C::Greater, 1, C::Greater, 1},
        ReadingCase{u"a>", 2, C::Greater, 1, C::Greater, 1}, ReadingCase{u"x_1", 2, C::Subscript, 2, C::Subscript, 2},
        ReadingCase{u"x_", 2, C::Subscript, 2, C::Subscript, 2}, ReadingCase{u"3.14", 2, C::Point, 1, C::Point, 1},
        ReadingCase{u"45\u00B0", 3, C::Degree, 1, C::Degree, 1},
        ReadingCase{u"a//b", 2, C::Parallel, 2, C::Parallel, 2}, ReadingCase{u"a///b", 4, C::Slash, 1, C::Slash, 1},
        ReadingCase{u"a/", 2, C::Slash, 1, C::Slash, 1}, ReadingCase{u"^A", 1, C::Hat, 1, C::Hat, 1},
        ReadingCase{u"~AB", 1, C::Arc, 1, C::Arc, 1}, ReadingCase{u"a=b", 2, C::LongEquals, 1, C::LongEquals, 1},
        ReadingCase{u"$i", 1, C::Code, 2, C::Character, 1}, ReadingCase{u"$", 1, C::Code, 2, C::Character, 1},
        ReadingCase{u"$?x", 1, C::Code, 2, C::Character, 1}, ReadingCase{u"$FAB$c", 1, C::Vector, 5, C::Character, 1},
        ReadingCase{u"$fA$c", 1, C::Vector, 4, C::Character, 1},
        ReadingCase{u"$FA B", 1, C::Vector, 5, C::Character, 1}, ReadingCase{u"$F", 1, C::Vector, 3, C::Character, 1},
        ReadingCase{u"&a", 1, C::Ampersand, 1, C::Character, 1},
        ReadingCase{u"!a", 1, C::Character, 1, C::Character, 1},
        ReadingCase{u"\ra", 1, C::Character, 1, C::Character, 1},
        ReadingCase{u"\u00E9", 1, C::Character, 1, C::Character, 1}));

TEST(Markup, CharacterPastTheEndIsEmpty) {
  const QString t = QStringLiteral("ab");
  EXPECT_EQ(characterAt(t, 1), u"a");
  EXPECT_EQ(characterAt(t, 2), u"b");
  EXPECT_TRUE(characterAt(t, 3).isEmpty());
  EXPECT_TRUE(characterAt(t, 0).isEmpty());
}

TEST(Markup, CodeLetterUpperCased) {
  EXPECT_EQ(codeLetter(QStringLiteral("$i"), 1), u"I");
  EXPECT_EQ(codeLetter(QStringLiteral("$I"), 1), u"I");
  EXPECT_TRUE(codeLetter(QStringLiteral("a$"), 2).isEmpty());
}

TEST(Markup, VectorName) {
  EXPECT_EQ(vectorName(QStringLiteral("$FAB$"), 1), u"AB");
  EXPECT_EQ(vectorName(QStringLiteral("$FA$B"), 1), u"A");
  EXPECT_EQ(vectorName(QStringLiteral("$FA B"), 1), u"A ");
  EXPECT_EQ(vectorName(QStringLiteral("$FA"), 1), u"A");
  EXPECT_TRUE(vectorName(QStringLiteral("$F"), 1).isEmpty());
}

TEST(Markup, MeasuredWord) {
  const QString t = QStringLiteral("ab cd\ref gh");
  EXPECT_EQ(wordAt(t, 1), u"ab");
  EXPECT_EQ(wordAt(t, 2), u"b");  // the rest of the word from i on
  EXPECT_EQ(wordAt(t, 3), u" ");
  // A carriage return does not end a word.
  EXPECT_EQ(wordAt(t, 4), u"cd\ref");
  EXPECT_EQ(wordAt(t, 6), u"\ref");
  // The last word runs to the end of the text.
  EXPECT_EQ(wordAt(t, 10), u"gh");
  EXPECT_EQ(wordAt(QStringLiteral("  "), 2), u" ");
}

TEST(Markup, WordWithoutCodes) {
  EXPECT_EQ(withoutCodes(QStringLiteral("$iTu")), u"Tu");
  EXPECT_EQ(withoutCodes(QStringLiteral("R.$i")), u"R.");
  EXPECT_EQ(withoutCodes(QStringLiteral("$$a")), u"a");      // "$" after "$" goes with it
  EXPECT_EQ(withoutCodes(QStringLiteral("a$b$")), u"a");     // a lone "$" at the end too
  EXPECT_EQ(withoutCodes(QStringLiteral("$FAB$c")), u"AB");  // a vector is measured by its name
  EXPECT_EQ(withoutCodes(QStringLiteral("&$iTu")), u"&Tu");  // "&" stays in the measure
}

}  // namespace
}  // namespace lv::markup
