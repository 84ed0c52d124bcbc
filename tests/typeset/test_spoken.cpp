// What a screen reader says of a marked-up text: codes dropped, symbols as
// signs or French words, blanks tidied; and what the renderers hand to the
// box they write into.
#include <gtest/gtest.h>

#include "tests/typeset/recording_box.h"
#include "typeset/spoken.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

using markup::Reader;

// Works in the order the renderers' texts need: constructs become words first, then blanks are
// tidied. The final trim hides blanks left at either end, so the table below says nothing about
// them.
QString said(const char16_t* text, Reader r) {
  return markup::tidySpoken(markup::spokenText(QString::fromUtf16(text), r)).trimmed();
}

TEST(Spoken, EachConstructIsSaidAsAFrenchReaderWould) {
  struct Case {
    const char16_t* text;
    const char16_t* construction;  // as the construction box says it
    const char16_t* observation;   // as the observation box says it
  };
  // A hat or an arc sits inside the text but its word goes before the whole name: "F^OU" is said
  // "angle FOU". When "angle" already stands before the hat, as in "l'angle ^O", it is not said
  // twice. The two columns differ just in the rows holding "$" or "&", which the observation box
  // treats as plain characters.
  const Case cases[] = {
      {u"OU>OF", u"OU > OF", u"OU > OF"},
      {u"AB>=CD", u"AB \u2265 CD", u"AB \u2265 CD"},
      {u"AB > =CD", u"AB > = CD", u"AB > = CD"},
      {u"(AB)//(CD)", u"(AB) \u2225 (CD)", u"(AB) \u2225 (CD)"},
      {u"a/b", u"a/b", u"a/b"},
      {u"x_1 + x_2", u"x1 + x2", u"x1 + x2"},
      {u"3.5 cm. Fin.", u"3,5 cm. Fin.", u"3,5 cm. Fin."},
      {u"90\u00B0", u"90\u00B0", u"90\u00B0"},
      {u"AB=CD", u"AB = CD", u"AB = CD"},
      {u"F^OU = 90\u00B0", u"angle FOU = 90\u00B0", u"angle FOU = 90\u00B0"},
      {u"l'angle ^O", u"l'angle O", u"l'angle O"},
      {u"(~AB)", u"(arc AB)", u"(arc AB)"},
      {u"$FAB$ et $FU$", u"vecteur AB et vecteur U", u"$FAB$ et $FU$"},
      {u"$iTu$i peux $Gdire$G", u"Tu peux dire", u"$iTu$i peux $Gdire$G"},
      {u"&$i     Tu", u"Tu", u"&$i Tu"},
      {u"Un.\r\r  Deux ! ", u"Un.\nDeux !", u"Un.\nDeux !"},
      {u"x_", u"x", u"x"},
      {u"$", u"", u"$"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(said(c.text, Reader::Construction), QString::fromUtf16(c.construction))
        << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(said(c.text, Reader::Observation), QString::fromUtf16(c.observation))
        << QString::fromUtf16(c.text).toStdString();
  }
}

// The first text must keep its last blank when tidied, or "mot " and "suivant" would join as
// "motsuivant". The second pass then drops that blank where a line break turns out to follow it.
TEST(Spoken, TextsJoinedAndTidiedAgainReadAsOne) {
  const QString a = markup::spokenText(QStringLiteral("Fin de la phrase. "), Reader::Observation);
  const QString b = markup::spokenText(QStringLiteral("\rSuite"), Reader::Observation);
  EXPECT_EQ(markup::tidySpoken(markup::tidySpoken(a) + b), QStringLiteral("Fin de la phrase.\nSuite"));
  EXPECT_EQ(markup::tidySpoken(markup::tidySpoken(QStringLiteral("mot ")) + QStringLiteral("suivant")),
            QStringLiteral("mot suivant"));
}

TEST(Spoken, TheRenderersHandTheBoxItsTextAndAppendedTextsFollowIt) {
  test::RecordedBox b;
  QString hypo = QStringLiteral("FOU est un triangle rectangle en O avec OU>OF.\r&$i") + QString(30, u' ') +
                 QStringLiteral("Tu peux déplacer O, F et U.$i");
  EcritConsigne(b.box, hypo);
  EXPECT_EQ(b.box.spokenText().trimmed(),
            QStringLiteral("FOU est un triangle rectangle en O avec OU > OF.\nTu peux déplacer O, F et U."));

  QString first = QStringLiteral("Un $i deux."), second = QStringLiteral("\rTrois."), third = QStringLiteral("\r! ");
  short clear = 0, append = -1;
  EcritRésumé(b.box, first, clear);
  EcritRésumé(b.box, second, append);
  EcritRésumé(b.box, third, append);
  // The second and third calls pass -1, so their words are added to what the box already says. The
  // codes stay, as this renderer prints them.
  EXPECT_EQ(b.box.spokenText().trimmed(), QStringLiteral("Un $i deux.\nTrois.\n!"));
  // A reprise of 0 replaces the earlier words; the line break that begins this text is removed by
  // the trim.
  EcritRésumé(b.box, second, clear);
  EXPECT_EQ(b.box.spokenText().trimmed(), QStringLiteral("Trois."));
  // Clearing the drawing must clear the words too, or a reader would speak a text no longer shown.
  b.box.Cls();
  EXPECT_TRUE(b.box.spokenText().isEmpty());
}

}  // namespace
}  // namespace lv
