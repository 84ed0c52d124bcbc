// The two renderers as the window calls them: set-up, clearing and
// appending, the caller's text, the construction text of the window at two
// widths, and texts no one should write.
#include <gtest/gtest.h>

#include "tests/typeset/recording_box.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

using test::Drawing;
using test::RecordedBox;

// The window's construction text.
QString windowText() {
  return QStringLiteral(
             "FOU est un triangle rectangle en O avec OU>OF. FUSE est le carré de l'hypoténuse. "
             "FORT et LOUP sont les carrés des deux autres côtés. Le point M est l'intersection "
             "de la droite (UP) avec la parallèle à (FU) qui passe par O. Le point N est "
             "l'intersection de (OU) avec la parallèle à (FE) qui passe par L. Le point K est "
             "l'intersection des droites (OM) et (LN).") +
         QChar(u'\r') + QStringLiteral("&$i") + QString(30, u' ') +
         QStringLiteral("Tu peux déplacer O, F et U et revenir aux positions initiales par la touche R.$i");
}

TEST(EcritConsigne, SettingUpTheBox) {
  RecordedBox b;
  b.box.setFontName(QStringLiteral("Times New Roman"));
  b.box.setFontItalic(true);
  b.box.setFontBold(true);
  b.box.setFontUnderline(true);
  b.box.setForeColor(RGB(255, 0, 0));
  // The line height is taken in the font the box has when the call begins.
  const float h = b.th("|");
  QString t = QStringLiteral("a");
  EcritConsigne(b.box, t);
  ASSERT_EQ(b.rec.drawings.size(), 2u);
  EXPECT_EQ(b.rec.drawings[0].kind, Drawing::Clearing);
  const Drawing& a = b.rec.drawings[1];
  EXPECT_EQ(a.font.name, u"Comic Sans MS");
  EXPECT_FALSE(a.font.italic || a.font.bold || a.font.underline);
  EXPECT_EQ(a.colour, RGB(0, 0, 128));
  EXPECT_EQ(a.x, 0.0f);
  EXPECT_FLOAT_EQ(a.y, static_cast<float>(0.3 * h));
  EXPECT_FALSE(b.box.AutoRedraw());  // what was drawn stays as the background
  EXPECT_EQ(t, u"a");
}

TEST(EcritConsigne, ALeadingExclamationMarkStartsAtTheTopAndLeavesTheText) {
  RecordedBox b;
  QString t = QStringLiteral("!a!");
  EcritConsigne(b.box, t);
  EXPECT_EQ(t, u"a!");
  EXPECT_EQ(b.rec.text(), u"a!");
  EXPECT_EQ(b.rec.of(Drawing::Text)[0].y, 0.0f);

  QString alone = QStringLiteral("!");
  b.rec.drawings.clear();
  EcritConsigne(b.box, alone);
  EXPECT_TRUE(alone.isEmpty());
  ASSERT_EQ(b.rec.drawings.size(), 1u);
  EXPECT_EQ(b.rec.drawings[0].kind, Drawing::Clearing);

  QString empty;
  b.rec.drawings.clear();
  EcritConsigne(b.box, empty);
  EXPECT_EQ(b.rec.drawings.size(), 1u);
}

TEST(EcritConsigne, ThePersistentImageGetsTheDrawing) {
  RecordedBox b(3000, 24);
  QString t = QStringLiteral("!$RWWW");
  EcritConsigne(b.box, t);
  // Somewhere in the first letter's box a pixel is red.
  bool red = false;
  for (float x = 0; x < b.tw("W") && !red; x += 15)
    for (float y = 0; y < b.th("W") && !red; y += 15) red = b.box.persistentPixel(x, y) == RGB(255, 0, 0);
  EXPECT_TRUE(red);
}

TEST(EcritRésumé, RepriseZeroClearsAndStartsAtTheTop) {
  RecordedBox b;
  const float h = b.th("|");
  b.box.setCurrentX(500);
  b.box.setCurrentY(900);
  QString t = QStringLiteral("ab");
  short r = 0;
  EcritRésumé(b.box, t, r);
  ASSERT_EQ(b.rec.drawings.front().kind, Drawing::Clearing);
  EXPECT_EQ(b.rec.of(Drawing::Text)[0].x, 0.0f);
  EXPECT_FLOAT_EQ(b.rec.of(Drawing::Text)[0].y, static_cast<float>(0.3 * h));
  EXPECT_FALSE(b.box.AutoRedraw());
}

TEST(EcritRésumé, NonZeroRepriseGoesOnAtTheCursor) {
  RecordedBox b;
  b.box.setCurrentX(500);
  b.box.setCurrentY(900);
  QString t = QStringLiteral("ab");
  short r = -1;
  EcritRésumé(b.box, t, r);
  EXPECT_EQ(b.rec.of(Drawing::Clearing).size(), 0u);
  EXPECT_EQ(b.rec.of(Drawing::Text)[0].x, 500.0f);
  EXPECT_EQ(b.rec.of(Drawing::Text)[0].y, 900.0f);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(t, u"ab");

  // An empty text changes nothing.
  QString empty;
  b.rec.drawings.clear();
  EcritRésumé(b.box, empty, r);
  EXPECT_TRUE(b.rec.drawings.empty());
  short zero = 0;
  EcritRésumé(b.box, empty, zero);
  ASSERT_EQ(b.rec.drawings.size(), 1u);
  EXPECT_EQ(b.rec.drawings[0].kind, Drawing::Clearing);
}

TEST(EcritRésumé, KeepsTheBoxsFontAndColourAndPrintsTheCodes) {
  RecordedBox b;
  b.box.setFontBold(true);
  b.box.setForeColor(RGB(0, 255, 0));
  QString t = QStringLiteral("!$i & $R note !");
  short r = 0;
  EcritRésumé(b.box, t, r);
  EXPECT_EQ(b.rec.text(), u"!$i & $R note !");
  for (const auto& p : b.rec.of(Drawing::Text)) {
    EXPECT_TRUE(p.font.bold);
    EXPECT_EQ(p.colour, RGB(0, 255, 0));
  }
  EXPECT_EQ(t, u"!$i & $R note !");
}

// The window's construction text, in boxes 66 "A" wide at two sizes.
class ConstructionTextTest : public ::testing::TestWithParam<double> {};

TEST_P(ConstructionTextTest, AsTheWindowShowsIt) {
  RecordedBox b(0, GetParam());
  b.width(b.tw(QString(66, u'A')));
  const float h = b.th("|");
  QString t = windowText();
  EcritConsigne(b.box, t);
  const auto texts = b.rec.of(Drawing::Text);
  const float width = b.box.ScaleWidth();

  // No markup shows; the ">" of "OU>OF" is drawn, not printed.
  const QString printed = b.rec.text();
  EXPECT_FALSE(printed.contains(u'$'));
  EXPECT_FALSE(printed.contains(u'&'));
  EXPECT_FALSE(printed.contains(u'>'));
  EXPECT_TRUE(printed.contains(QStringLiteral("OUOF. FUSE est le carré de l'hypoténuse.")));
  EXPECT_EQ(b.rec.of(Drawing::Stroke).size(), 2u);

  // The description wraps in the upright face, within the box, and starts
  // 0.3 h down.
  EXPECT_FLOAT_EQ(texts[0].y, static_cast<float>(0.3 * h));
  float yDescription = 0;
  int lines = 0;
  qsizetype k = 0;
  for (; k < static_cast<qsizetype>(texts.size()) && texts[k].font.name == u"Comic Sans MS"; ++k) {
    const Drawing& p = texts[k];
    EXPECT_FALSE(p.font.italic);
    if (p.text != u" ") {
      EXPECT_LE(p.x + b.tw(p.text), width + 1) << p.text.toStdString();
    }
    if (p.y != yDescription) ++lines;
    yDescription = p.y;
  }
  EXPECT_GE(lines, 4);

  // Then, below, the last sentence in italic serif behind the indent and
  // the 30 spaces.
  ASSERT_LT(k, static_cast<qsizetype>(texts.size()));
  const Drawing& firstSpace = texts[k];
  EXPECT_EQ(firstSpace.text, u" ");
  EXPECT_EQ(firstSpace.font.name, u"Times New Roman");
  EXPECT_TRUE(firstSpace.font.italic);
  EXPECT_GT(firstSpace.y, yDescription);
  EXPECT_GT(firstSpace.x, 0.0f);  // 0.8 sp in
  const Drawing& tuGlyph = texts[k + 30];
  EXPECT_EQ(tuGlyph.text, u"T");
  EXPECT_GT(tuGlyph.x, 30 * b.tw(" ") * 0.5f);
  QString phrase;
  for (qsizetype j = k + 30; j < static_cast<qsizetype>(texts.size()); ++j) {
    EXPECT_TRUE(texts[j].font.italic);
    phrase += texts[j].text;
  }
  EXPECT_EQ(phrase, u"Tu peux déplacer O, F et U et revenir aux positions initiales par la touche R.");

  // The last "$i" leaves the box upright, so the next call measures its
  // line height in that face.
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
  EXPECT_FALSE(b.box.FontItalic());
  EXPECT_EQ(t, windowText());
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, ConstructionTextTest, ::testing::Values(8.25 * 0.81, 12 * 0.81));

TEST(EcritConsigne, ANarrowerBoxGivesMoreLines) {
  auto lines = [](float width) {
    RecordedBox b(width, 6.75);
    QString t = windowText();
    EcritConsigne(b.box, t);
    return b.box.CurrentY();
  };
  EXPECT_GT(lines(3000), lines(6000));
}

TEST(EcritConsigne, TheLineHeightIsTakenInTheFontTheLastCallLeft) {
  RecordedBox b(6000, 24);
  const float hUpright = b.th("|");
  QString italic = QStringLiteral("a$i");  // ends in italic serif
  EcritConsigne(b.box, italic);
  ASSERT_EQ(b.box.FontName(), u"Times New Roman");
  const float hSerif = b.th("|");
  ASSERT_NE(hSerif, hUpright);
  b.rec.drawings.clear();
  QString t = QStringLiteral("b");
  EcritConsigne(b.box, t);
  EXPECT_FLOAT_EQ(b.rec.of(Drawing::Text)[0].y, static_cast<float>(0.3 * hSerif));
}

// Texts no one should write: laid out all the same, to the end.
TEST(UnexpectedTexts, AreSetWithoutFault) {
  const QString cases[] = {
      QString(),
      QStringLiteral("$"),
      QStringLiteral("_"),
      QStringLiteral("^"),
      QStringLiteral("~"),
      QStringLiteral("$F"),
      QStringLiteral("$FA"),
      QStringLiteral("a_\rb"),
      QString(400, u'W'),
      QString(1000, u' '),
      QString(500, u'\r'),
      QStringLiteral("x").repeated(600) + QStringLiteral(" y"),
      QString::fromUtf16(u"\u0000\u0001\t\n\u007f\u200b\ufeff\uffff"),
      QString::fromUtf16(u"\xd835\xdc00 \xd800 \xdc00 \xd83d"),  // pairs and lone halves
      QStringLiteral("$i$I$S$G$R$FAB$").repeated(50),
  };
  for (const QString& text : cases) {
    for (float width : {0.0f, 15.0f, 3000.0f}) {
      RecordedBox b(width);
      QString c = text;
      EcritConsigne(b.box, c);
      QString r = text;
      short reprise = 0;
      EcritRésumé(b.box, r, reprise);
      reprise = -1;
      EcritRésumé(b.box, r, reprise);
      EXPECT_EQ(r, text);
    }
  }
}

}  // namespace
}  // namespace lv
