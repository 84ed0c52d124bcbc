// Line breaking: the rest of the word is measured before every character
// and a new line starts when it would pass the right edge.
#include <gtest/gtest.h>

#include "tests/typeset/recording_box.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

using test::BoiteEnregistree;
using test::Trace;

// Observation text into a cleared box.
void resume(BoiteEnregistree& b, const QString& texte, short reprise = 0) {
  QString t = texte;
  EcritRésumé(b.box, t, reprise);
}

// The printed pieces, each with the index of its line (0 first).
struct Ligne {
  QString texte;
  int ligne;
};
std::vector<Ligne> parLigne(const BoiteEnregistree& b, float y0, float pas) {
  std::vector<Ligne> r;
  for (const auto& t : b.rec.of(Trace::Texte)) {
    const int n = static_cast<int>(std::lround((t.y - y0) / pas));
    if (!r.empty() && r.back().ligne == n)
      r.back().texte += t.text;
    else
      r.push_back({t.text, n});
  }
  return r;
}

class CoupureTest : public ::testing::Test {
 protected:
  BoiteEnregistree b;
  float h = 0, sp = 0, y0 = 0;
  void SetUp() override {
    h = b.th("|");
    sp = b.tw(" ");
    y0 = static_cast<float>(0.3 * h);
  }
  std::vector<Ligne> lignes() const {
    auto r = parLigne(b, y0, h);
    return r;
  }
};

TEST_F(CoupureTest, UnEspaceNeCoupeJamais) {
  // The space after "aaa" is printed past the edge and the next word goes
  // down.
  b.largeur(b.tw("aaa") + sp / 2);
  resume(b, QStringLiteral("aaa aaa"));
  const auto l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].texte, u"aaa ");
  EXPECT_EQ(l[0].ligne, 0);
  EXPECT_EQ(l[1].texte, u"aaa");
  EXPECT_EQ(l[1].ligne, 1);
  EXPECT_GT(b.rec.of(Trace::Texte)[3].x + sp, b.box.ScaleWidth());
}

TEST_F(CoupureTest, UnMotQuiFinitSurLeBordTient) {
  b.largeur(b.tw("ab"));
  resume(b, QStringLiteral("ab"));
  EXPECT_EQ(b.rec.of(Trace::Texte)[0].y, y0);
  b.rec.traces.clear();
  b.largeur(b.tw("ab") - 0.01f);
  resume(b, QStringLiteral("ab"));
  EXPECT_FLOAT_EQ(b.rec.of(Trace::Texte)[0].y, y0 + h);
}

TEST_F(CoupureTest, DesEspacesEnFinDeLigneRestentSurLaLigne) {
  b.largeur(b.tw("ab"));
  resume(b, QStringLiteral("ab      c"));
  const auto l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].texte, u"ab      ");
  EXPECT_EQ(l[1].texte, u"c");
}

TEST_F(CoupureTest, UnMotTropLargeVaUnCaractereParLigneJusquaCeQueSonResteTienne) {
  const float w = b.tw("W");
  b.largeur(b.tw("WWW") + w / 2);
  resume(b, QStringLiteral("WWWWWW"));
  const auto l = lignes();
  // A first break even at the start of the line, then one W a line until
  // the last three fit after the W before them.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].ligne, 1);
  EXPECT_EQ(l[0].texte, u"W");
  EXPECT_EQ(l[1].ligne, 2);
  EXPECT_EQ(l[1].texte, u"W");
  EXPECT_EQ(l[2].ligne, 3);
  EXPECT_EQ(l[2].texte, u"W");
  EXPECT_EQ(l[3].ligne, 4);
  EXPECT_EQ(l[3].texte, u"WWW");
}

TEST_F(CoupureTest, LeTestSeFaitAChaqueCaractereSurLeResteDuMot) {
  // "ab" fits after "x " but the wide rest of "abWWWWWW" does not: the word
  // breaks before "a", and again inside it.
  b.largeur(b.tw("x ab"));
  resume(b, QStringLiteral("x abWWWWWW"));
  const auto l = lignes();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0].texte, u"x ");
  EXPECT_EQ(l[1].ligne, 1);
  EXPECT_TRUE(l[1].texte.startsWith(u"a"));
}

TEST_F(CoupureTest, UnRetourChariotEstMesureAvecSonMot) {
  // The word "aa\rbbbbbbbb" is measured by its longest line: it does not fit
  // after "x ", though "aa" would. At the carriage return the rest of the
  // word, "bbbbbbbb" once more, does not fit after "aa" either: a bare new
  // line comes before the one the carriage return makes.
  b.largeur(b.tw("x bbbbbbbb") - 1);
  resume(b, QStringLiteral("x aa\rbbbbbbbb"));
  auto l = lignes();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].texte, u"x ");
  EXPECT_EQ(l[1].texte, u"aa");
  EXPECT_EQ(l[1].ligne, 1);
  EXPECT_EQ(l[2].texte, u"bbbbbbbb");
  EXPECT_EQ(l[2].ligne, 3);

  // With room for both, the carriage return alone ends the line.
  b.rec.traces.clear();
  b.largeur(b.tw("x aa") + b.tw("bbbbbbbb"));
  resume(b, QStringLiteral("x aa\rbbbbbbbb"));
  l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].texte, u"x aa");
  EXPECT_EQ(l[1].ligne, 1);
}

TEST_F(CoupureTest, UnRetourChariotEnTeteDeSuiteQuiNeTientPasLaisseUneLigneVide) {
  b.largeur(b.tw("aaaa") + 1.5f * b.tw("b"));
  resume(b, QStringLiteral("aaaa"));
  resume(b, QStringLiteral("\rbb"), -1);
  auto l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].texte, u"bb");
  EXPECT_EQ(l[1].ligne, 2);  // a bare new line, then the carriage return's

  b.rec.traces.clear();
  resume(b, QStringLiteral("aaaa"));
  resume(b, QStringLiteral("\rb"), -1);
  l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].ligne, 1);
}

TEST_F(CoupureTest, UneSuiteSansRetourChariotContinueSurLaLigne) {
  resume(b, QStringLiteral("aa"));
  resume(b, QStringLiteral("bb"), -1);
  const auto l = lignes();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].texte, u"aabb");
}

TEST_F(CoupureTest, UnMotAvecEgalPrendDeuxEspacesEtDemiDePlus) {
  // Wide enough for "a=b" and 2 spaces after "x ", not for 2.16 spaces.
  const float debut = b.tw("x") + sp;
  b.largeur(debut + b.tw("a=b") + 2.0f * sp);
  resume(b, QStringLiteral("x a=b"));
  auto l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].texte, u"a==b");

  // The same word without "=" stays.
  b.rec.traces.clear();
  b.largeur(debut + b.tw("a-b") + 2.0f * sp);
  resume(b, QStringLiteral("x a-b"));
  EXPECT_EQ(lignes().size(), 1u);

  // And with room for the margin, the word with "=" stays too.
  b.rec.traces.clear();
  b.largeur(debut + b.tw("a=b") + 2.3f * sp);
  resume(b, QStringLiteral("x a=b"));
  EXPECT_EQ(lignes().size(), 1u);
}

TEST_F(CoupureTest, LeDernierMotEstMesureJusquALaFin) {
  b.largeur(b.tw("x yyy") - 1);
  resume(b, QStringLiteral("x yyy"));
  EXPECT_EQ(lignes().size(), 2u);
}

// The construction renderer: italic margin and indent, "&" line gaps,
// words measured without their codes.
class CoupureConsigneTest : public ::testing::Test {
 protected:
  BoiteEnregistree b;
  void consigne(const QString& texte) {
    b.rec.traces.clear();
    QString t = texte;
    EcritConsigne(b.box, t);
  }
  // Width and space in italic serif, as the box measures after "$i".
  float twItalique(const QString& s) {
    b.box.setFontName(QStringLiteral("Times New Roman"));
    b.box.setFontItalic(true);
    const float w = b.tw(s);
    b.box.setFontName(QStringLiteral("Comic Sans MS"));
    b.box.setFontItalic(false);
    return w;
  }
};

TEST_F(CoupureConsigneTest, EnItaliqueLeMotSArreteAHuitDixiemesDEspaceDuBord) {
  const float w = twItalique("abc"), sp = twItalique(" ");
  // The line starts 0.8 sp in and must end 0.8 sp before the edge.
  b.largeur(w + 1.7f * sp);
  consigne(QStringLiteral("!$iabc"));
  auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_FLOAT_EQ(t[0].x, static_cast<float>(0.8 * sp));
  EXPECT_EQ(t[0].y, 0.0f);
  EXPECT_EQ(t[2].y, 0.0f);
  EXPECT_TRUE(t[0].font.italic);

  b.largeur(w + 1.5f * sp);
  consigne(QStringLiteral("!$iabc"));
  t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_GT(t[2].y, 0.0f);

  // Upright, the same width holds the word with room to spare.
  consigne(QStringLiteral("!abc"));
  t = b.rec.of(Trace::Texte);
  EXPECT_EQ(t[2].y, 0.0f);
  EXPECT_EQ(t[0].x, 0.0f);
}

TEST_F(CoupureConsigneTest, ToutesLesLignesEnItaliqueCommencentEnRetrait) {
  const float sp = twItalique(" ");
  b.largeur(twItalique("mot mot") + 2.0f * sp);
  consigne(QStringLiteral("!$imot mot mot\rmot"));
  float yPrecedent = -1;
  int debuts = 0;
  for (const auto& t : b.rec.of(Trace::Texte)) {
    if (t.y != yPrecedent) {
      EXPECT_FLOAT_EQ(t.x, static_cast<float>(0.8 * sp)) << t.y;
      ++debuts;
    }
    yPrecedent = t.y;
  }
  EXPECT_EQ(debuts, 3);  // after a break and after a carriage return
}

TEST_F(CoupureConsigneTest, UnTexteQuiCommenceParEsperluetteEcarteLesLignesCoupees) {
  const float h = b.th("|");
  b.largeur(b.tw("mot mot") + b.tw(" ") / 2);
  consigne(QStringLiteral("&mot mot mot\rmot"));
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 14u);  // the "&" is not shown
  EXPECT_FLOAT_EQ(t[0].y, static_cast<float>(0.3 * h));
  EXPECT_EQ(t[7].y, t[0].y);
  // A break adds 0.3 h; the carriage return does not.
  EXPECT_FLOAT_EQ(t[8].y, static_cast<float>(static_cast<float>(t[0].y + h) + 0.3 * h));
  EXPECT_FLOAT_EQ(t[11].y, t[8].y + h);

  // Without the leading "&", the lines are one line height apart, and an
  // "&" further on is only not shown.
  consigne(QStringLiteral("mot mot &mot\rmot"));
  const auto u = b.rec.of(Trace::Texte);
  ASSERT_EQ(u.size(), 14u);
  EXPECT_FLOAT_EQ(u[8].y, u[0].y + h);
}

TEST_F(CoupureConsigneTest, UnMotEstMesureSansSesCodes) {
  b.largeur(b.tw("ab"));
  consigne(QStringLiteral("!$Ra$Nb"));
  for (const auto& t : b.rec.of(Trace::Texte)) EXPECT_EQ(t.y, 0.0f) << t.text.toStdString();
  // The observation renderer measures it whole and breaks.
  b.rec.traces.clear();
  QString t = QStringLiteral("$Ra$Nb");
  short r = 0;
  EcritRésumé(b.box, t, r);
  EXPECT_GT(b.rec.of(Trace::Texte).front().y, static_cast<float>(0.3 * b.th("|")));
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Words are printed one character at a time but measured whole: a word
// that fits on a line must end where its measure said, at every width.
TEST(Coupure, UnMotQuiTientNEstJamaisCoupe) {
  const QString phrase = QString::fromUtf8(
      "En déplaçant les cinq pièces, montre qu'elles peuvent à la fois recouvrir les carrés FORT "
      "et LOUP ou le carré de l'hypoténuse. Tu peux déplacer O, F et U.");
  for (double taille : {6.75, 9.75}) {
    for (float largeur = 1500; largeur < 6000; largeur += 15.0f) {
      test::BoiteEnregistree b(largeur, taille);
      QString t = phrase;
      short r = 0;
      EcritRésumé(b.box, t, r);
      const auto pieces = b.rec.of(test::Trace::Texte);
      for (size_t k = 1; k < pieces.size(); ++k)
        if (pieces[k].y != pieces[k - 1].y)
          ASSERT_EQ(pieces[k - 1].text, u" ")
              << "taille " << taille << ", largeur " << largeur << ": coupé avant « "
              << pieces[k].text.toStdString() << " »";
    }
  }
}

}  // namespace
}  // namespace lv
