// The markup reader: which construct begins at a position and how many
// characters it consumes, for both readers; the word the line breaking
// measures.
#include <gtest/gtest.h>

#include "typeset/markup.h"

namespace lv::markup {
namespace {

struct CasLecture {
  const char16_t* texte;
  qsizetype i;
  Construit construction;  // read by the construction box
  qsizetype consommesC;
  Construit observation;  // read by the observation box
  qsizetype consommesO;
};

class LectureTest : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LectureTest, ConstructEtCaracteresConsommes) {
  const auto& c = GetParam();
  const QString t = QString::fromUtf16(c.texte);
  const Lecture lc = lire(t, c.i, Lecteur::Construction);
  const Lecture lo = lire(t, c.i, Lecteur::Observation);
  EXPECT_EQ(lc.construit, c.construction);
  EXPECT_EQ(lc.consommes, c.consommesC);
  EXPECT_EQ(lo.construit, c.observation);
  EXPECT_EQ(lo.consommes, c.consommesO);
}

using C = Construit;
INSTANTIATE_TEST_SUITE_P(
    Table, LectureTest,
    ::testing::Values(
        CasLecture{u"a>=b", 2, C::SuperieurOuEgal, 2, C::SuperieurOuEgal, 2},
        CasLecture{u"a>b", 2, C::Superieur, 1, C::Superieur, 1},
        CasLecture{u"a> =b", 2, C::Superieur, 1, C::Superieur, 1},
        CasLecture{u"a>", 2, C::Superieur, 1, C::Superieur, 1},
        CasLecture{u"x_1", 2, C::Indice, 2, C::Indice, 2},
        CasLecture{u"x_", 2, C::Indice, 2, C::Indice, 2},
        CasLecture{u"3.14", 2, C::Point, 1, C::Point, 1},
        CasLecture{u"45\u00B0", 3, C::Degre, 1, C::Degre, 1},
        CasLecture{u"a//b", 2, C::Parallele, 2, C::Parallele, 2},
        CasLecture{u"a///b", 4, C::Barre, 1, C::Barre, 1},
        CasLecture{u"a/", 2, C::Barre, 1, C::Barre, 1},
        CasLecture{u"^A", 1, C::Chapeau, 1, C::Chapeau, 1},
        CasLecture{u"~AB", 1, C::Arc, 1, C::Arc, 1},
        CasLecture{u"a=b", 2, C::EgalLong, 1, C::EgalLong, 1},
        CasLecture{u"$i", 1, C::Code, 2, C::Caractere, 1},
        CasLecture{u"$", 1, C::Code, 2, C::Caractere, 1},
        CasLecture{u"$?x", 1, C::Code, 2, C::Caractere, 1},
        CasLecture{u"$FAB$c", 1, C::Vecteur, 5, C::Caractere, 1},
        CasLecture{u"$fA$c", 1, C::Vecteur, 4, C::Caractere, 1},
        CasLecture{u"$FA B", 1, C::Vecteur, 5, C::Caractere, 1},
        CasLecture{u"$F", 1, C::Vecteur, 3, C::Caractere, 1},
        CasLecture{u"&a", 1, C::Esperluette, 1, C::Caractere, 1},
        CasLecture{u"!a", 1, C::Caractere, 1, C::Caractere, 1},
        CasLecture{u"\ra", 1, C::Caractere, 1, C::Caractere, 1},
        CasLecture{u"\u00E9", 1, C::Caractere, 1, C::Caractere, 1}));

TEST(Markup, CaracterePasseLaFinEstVide) {
  const QString t = QStringLiteral("ab");
  EXPECT_EQ(caractere(t, 1), u"a");
  EXPECT_EQ(caractere(t, 2), u"b");
  EXPECT_TRUE(caractere(t, 3).isEmpty());
  EXPECT_TRUE(caractere(t, 0).isEmpty());
}

TEST(Markup, LettreDeCodeEnMajuscule) {
  EXPECT_EQ(lettreDeCode(QStringLiteral("$i"), 1), u"I");
  EXPECT_EQ(lettreDeCode(QStringLiteral("$I"), 1), u"I");
  EXPECT_TRUE(lettreDeCode(QStringLiteral("a$"), 2).isEmpty());
}

TEST(Markup, NomDeVecteur) {
  EXPECT_EQ(nomDeVecteur(QStringLiteral("$FAB$"), 1), u"AB");
  EXPECT_EQ(nomDeVecteur(QStringLiteral("$FA$B"), 1), u"A");
  EXPECT_EQ(nomDeVecteur(QStringLiteral("$FA B"), 1), u"A ");
  EXPECT_EQ(nomDeVecteur(QStringLiteral("$FA"), 1), u"A");
  EXPECT_TRUE(nomDeVecteur(QStringLiteral("$F"), 1).isEmpty());
}

TEST(Markup, MotMesure) {
  const QString t = QStringLiteral("ab cd\ref gh");
  EXPECT_EQ(motEn(t, 1), u"ab");
  EXPECT_EQ(motEn(t, 2), u"b");  // the rest of the word from i on
  EXPECT_EQ(motEn(t, 3), u" ");
  // A carriage return does not end a word.
  EXPECT_EQ(motEn(t, 4), u"cd\ref");
  EXPECT_EQ(motEn(t, 6), u"\ref");
  // The last word runs to the end of the text.
  EXPECT_EQ(motEn(t, 10), u"gh");
  EXPECT_EQ(motEn(QStringLiteral("  "), 2), u" ");
}

TEST(Markup, MotSansCodes) {
  EXPECT_EQ(sansCodes(QStringLiteral("$iTu")), u"Tu");
  EXPECT_EQ(sansCodes(QStringLiteral("R.$i")), u"R.");
  EXPECT_EQ(sansCodes(QStringLiteral("$$a")), u"a");       // "$" after "$" goes with it
  EXPECT_EQ(sansCodes(QStringLiteral("a$b$")), u"a");      // a lone "$" at the end too
  EXPECT_EQ(sansCodes(QStringLiteral("$FAB$c")), u"AB");   // a vector is measured by its name
  EXPECT_EQ(sansCodes(QStringLiteral("&$iTu")), u"&Tu");  // "&" stays in the measure
}

}  // namespace
}  // namespace lv::markup
