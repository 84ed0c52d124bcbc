// The drawn symbols, through the renderers' walk: the lines and arcs each
// construct draws (end points, colours, angles), what it prints where, and
// where it leaves the cursor.
#include <gtest/gtest.h>

#include "tests/typeset/recording_box.h"
#include "typeset/symbols.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

using test::BoiteEnregistree;
using test::Trace;

constexpr Couleur kBleuFonce = RGB(0, 0, 128);
constexpr Couleur kGris = RGB(192, 192, 192);
constexpr float X0 = 300, Y0 = 600;

// An observation text appended at (X0, Y0) in a box wide enough for it.
class SymboleTest : public ::testing::Test {
 protected:
  BoiteEnregistree b{9000};
  float h = 0, sp = 0;

  void SetUp() override {
    h = b.th(QStringLiteral("|"));
    sp = b.tw(QStringLiteral(" "));
  }
  void ecrit(const QString& texte) {
    b.box.setCurrentX(X0);
    b.box.setCurrentY(Y0);
    QString t = texte;
    short reprise = -1;
    EcritRésumé(b.box, t, reprise);
  }
  // The construction renderer from the top left of the box ("!" is added).
  void consigne(const QString& texte) {
    QString t = QStringLiteral("!") + texte;
    EcritConsigne(b.box, t);
  }
};

void expectTrait(const Trace& t, float x1, float y1, float x2, float y2, Couleur c) {
  ASSERT_EQ(t.kind, Trace::Trait);
  EXPECT_FLOAT_EQ(t.x, x1);
  EXPECT_FLOAT_EQ(t.y, y1);
  EXPECT_FLOAT_EQ(t.x2, x2);
  EXPECT_FLOAT_EQ(t.y2, y2);
  EXPECT_EQ(t.colour, c);
}

TEST_F(SymboleTest, SuperieurDeuxTraitsEtCurseurApres) {
  ecrit(QStringLiteral(">"));
  const float X1 = X0 + b.tw("a") / 2.0f, w = b.tw("_");
  const auto traits = b.rec.of(Trace::Trait);
  ASSERT_EQ(traits.size(), 2u);
  expectTrait(traits[0], X1, Y0 + h / 4, X1 + w, Y0 + h / 2, kBleuFonce);
  expectTrait(traits[1], X1 + w, Y0 + h / 2, X1, Y0 + 3 * h / 4, kBleuFonce);
  EXPECT_TRUE(b.rec.texte().isEmpty());
  EXPECT_FLOAT_EQ(b.box.CurrentX(), X1 + w + b.tw("a"));
  EXPECT_FLOAT_EQ(b.box.CurrentY(), Y0);
}

TEST_F(SymboleTest, SuperieurOuEgalAjouteLaBarreEtConsommeLEgal) {
  ecrit(QStringLiteral(">=b"));
  const float X1 = X0 + b.tw("a") / 2.0f, w = b.tw("_");
  const auto traits = b.rec.of(Trace::Trait);
  ASSERT_EQ(traits.size(), 3u);
  // The bar parallel to the lower stroke, h/6 below it.
  expectTrait(traits[2], X1, Y0 + 11 * h / 12, X1 + w, Y0 + 2 * h / 3, kBleuFonce);
  const auto textes = b.rec.of(Trace::Texte);
  ASSERT_EQ(textes.size(), 1u);
  EXPECT_EQ(textes[0].text, u"b");
  EXPECT_FLOAT_EQ(textes[0].x, X1 + w + b.tw("a"));
  EXPECT_FLOAT_EQ(textes[0].y, Y0);
}

TEST_F(SymboleTest, SuperieurPuisEspacePuisEgal) {
  ecrit(QStringLiteral("> ="));
  EXPECT_EQ(b.rec.of(Trace::Trait).size(), 2u);
  EXPECT_EQ(b.rec.texte(), u" ==");  // the space, then the long equals sign
}

TEST_F(SymboleTest, IndicePlusPetitPlusBasPuisTailleDeBase) {
  b.box.setFontSize(8.4);  // read back as 8.25: the base size is the size in effect
  h = b.th("|");
  ecrit(QStringLiteral("x_2y"));
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].text, u"2");
  EXPECT_FLOAT_EQ(t[1].font.points(), 6.75f);  // Int(8.25 × 1.2) × 0.75
  EXPECT_FLOAT_EQ(t[1].y, static_cast<float>(Y0 + 0.3 * h));
  EXPECT_EQ(t[2].text, u"y");
  EXPECT_FLOAT_EQ(t[2].font.points(), 8.25f);
  EXPECT_FLOAT_EQ(t[2].y, Y0);
  EXPECT_FLOAT_EQ(b.box.FontSize(), 8.25f);
}

TEST_F(SymboleTest, IndiceEnFinDeTexteNImprimeRien) {
  ecrit(QStringLiteral("_"));
  EXPECT_TRUE(b.rec.texte().isEmpty());
  EXPECT_FLOAT_EQ(b.box.FontSize(), 9.75f);
  EXPECT_FLOAT_EQ(b.box.CurrentY(), Y0);
}

TEST_F(SymboleTest, PointDecimal) {
  struct {
    const char* texte;
    const char16_t* imprime;
  } const cas[] = {{"3.14", u"3,14"}, {"a. b", u"a. b"}, {"x.y", u"x.y"}, {"2.", u"2."}, {".5", u",5"}};
  for (const auto& c : cas) {
    b.rec.traces.clear();
    ecrit(QString::fromUtf8(c.texte));
    EXPECT_EQ(b.rec.texte(), QString::fromUtf16(c.imprime)) << c.texte;
  }
}

TEST_F(SymboleTest, DegreDecale) {
  ecrit(QStringLiteral("\u00B0"));
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, u"\u00B0");
  EXPECT_FLOAT_EQ(t[0].x, static_cast<float>(X0 + 0.45 * sp));
}

TEST_F(SymboleTest, ParalleleDeuxBarresRapprochees) {
  ecrit(QStringLiteral("///"));
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 3u);  // the parallel sign, then a plain "/"
  const float x1 = X0 + sp;
  const float x2 = static_cast<float>(x1 + b.tw("/") - 0.45 * sp);
  EXPECT_FLOAT_EQ(t[0].x, x1);
  EXPECT_FLOAT_EQ(t[1].x, x2);
  EXPECT_FLOAT_EQ(t[2].x, x2 + b.tw("/") + sp);
}

TEST_F(SymboleTest, ChapeauSurSonOmbreGrisePuisLaLettre) {
  ecrit(QStringLiteral("^A"));
  const float wn = b.tw("A");
  const float xc = X0 + wn / 2, yt = Y0 - h / 4, dx = static_cast<float>(1.25 * wn), dy = h / 3;
  const auto traits = b.rec.of(Trace::Trait);
  ASSERT_EQ(traits.size(), 6u);
  expectTrait(traits[0], xc + 15, yt, xc + 15 - dx, yt + dy, kGris);
  expectTrait(traits[1], xc + 15, yt, xc + 15 + dx, yt + dy, kGris);
  expectTrait(traits[2], xc - 15, yt, xc - 15 - dx, yt + dy, kGris);
  expectTrait(traits[3], xc - 15, yt, xc - 15 + dx, yt + dy, kGris);
  expectTrait(traits[4], xc, yt, xc - dx, yt + dy, kBleuFonce);
  expectTrait(traits[5], xc, yt, xc + dx, yt + dy, kBleuFonce);
  // The letter is printed by the next step, under the hat.
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, u"A");
  EXPECT_FLOAT_EQ(t[0].x, X0);
  EXPECT_FLOAT_EQ(t[0].y, Y0);
}

TEST_F(SymboleTest, ChapeauEnFinDeTexteDevientDeuxTraitsVerticaux) {
  ecrit(QStringLiteral("^"));
  const auto traits = b.rec.of(Trace::Trait);
  ASSERT_EQ(traits.size(), 6u);
  expectTrait(traits[4], X0, Y0 - h / 4, X0, Y0 - h / 4 + h / 3, kBleuFonce);
  expectTrait(traits[5], X0, Y0 - h / 4, X0, Y0 - h / 4 + h / 3, kBleuFonce);
  EXPECT_FLOAT_EQ(b.box.CurrentX(), X0);
  EXPECT_FLOAT_EQ(b.box.CurrentY(), Y0);
}

TEST_F(SymboleTest, ArcSurLaLettre) {
  b.box.setForeColor(RGB(255, 0, 0));
  ecrit(QStringLiteral("~AB"));
  const auto arcs = b.rec.of(Trace::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_FLOAT_EQ(arcs[0].x, X0);
  EXPECT_FLOAT_EQ(arcs[0].y, static_cast<float>(Y0 + 0.39 * b.th("a")));
  EXPECT_FLOAT_EQ(arcs[0].radius, b.tw("A"));
  EXPECT_EQ(arcs[0].colour, RGB(255, 0, 0));
  EXPECT_FLOAT_EQ(arcs[0].start, 0.5235f);
  EXPECT_FLOAT_EQ(arcs[0].end, 2.618f);
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FLOAT_EQ(t[0].x, X0);
  EXPECT_EQ(b.rec.texte(), u"AB");
}

TEST_F(SymboleTest, ArcEnFinDeTexteDeRayonNul) {
  ecrit(QStringLiteral("~"));
  const auto arcs = b.rec.of(Trace::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].radius, 0.0f);
  EXPECT_FLOAT_EQ(b.box.CurrentX(), X0);
}

TEST_F(SymboleTest, EgalLongDeuxEgauxEcartes) {
  ecrit(QStringLiteral("=b"));
  const double d = 0.72 * sp;
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 3u);
  const float x1 = static_cast<float>(X0 + d);
  EXPECT_EQ(t[0].text, u"=");
  EXPECT_FLOAT_EQ(t[0].x, x1);
  EXPECT_FLOAT_EQ(t[1].x, static_cast<float>(x1 + d));
  EXPECT_FLOAT_EQ(t[2].x, static_cast<float>(static_cast<float>(x1 + d) + b.tw("=") + d));
}

TEST_F(SymboleTest, VecteurFlecheSurLeNom) {
  consigne(QStringLiteral("$FAB$c"));
  const float w = b.tw("-");
  const float X1 = b.tw("AB");
  const auto t = b.rec.of(Trace::Texte);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, u"AB");
  EXPECT_EQ(t[1].text, u"c");
  EXPECT_FLOAT_EQ(t[1].x, X1);
  const auto traits = b.rec.of(Trace::Trait);
  ASSERT_EQ(traits.size(), 3u);
  expectTrait(traits[0], 0, 0, X1, 0, kBleuFonce);
  expectTrait(traits[1], X1, 0, X1 - w, -h / 12, kBleuFonce);
  expectTrait(traits[2], X1, 0, X1 - w, h / 12, kBleuFonce);
}

TEST_F(SymboleTest, VecteurSansDollarFermantPrendLEspaceEtSauteLaLettre) {
  struct {
    const char* texte;
    const char16_t* sousLaFleche;
    const char16_t* imprime;
  } const cas[] = {{"$FA$c", u"A", u"Ac"}, {"$FA Bc", u"A ", u"A c"}, {"$F", u"", u""}, {"$fAB$", u"AB", u"AB"}};
  for (const auto& c : cas) {
    b.rec.traces.clear();
    consigne(QString::fromUtf8(c.texte));
    EXPECT_EQ(b.rec.texte(), QString::fromUtf16(c.imprime)) << c.texte;
    const auto traits = b.rec.of(Trace::Trait);
    ASSERT_EQ(traits.size(), 3u) << c.texte;
    EXPECT_FLOAT_EQ(traits[0].x2, b.tw(QString::fromUtf16(c.sousLaFleche))) << c.texte;
  }
}

TEST_F(SymboleTest, LesTraitsSuiventLaCouleurDesCodes) {
  consigne(QStringLiteral("$R>$V^x"));
  const auto traits = b.rec.of(Trace::Trait);
  ASSERT_EQ(traits.size(), 8u);
  EXPECT_EQ(traits[0].colour, RGB(255, 0, 0));
  EXPECT_EQ(traits[1].colour, RGB(255, 0, 0));
  EXPECT_EQ(traits[2].colour, kGris);  // the hat's shadow stays grey
  EXPECT_EQ(traits[7].colour, RGB(0, 255, 0));
}

TEST_F(SymboleTest, LesSymbolesLaissentLaPolice) {
  consigne(QStringLiteral("$G$S>=x_2y^a~b=c//d\u00B0$FAB$e"));
  for (const auto& t : b.rec.of(Trace::Texte)) {
    EXPECT_TRUE(t.font.bold) << t.text.toStdString();
    EXPECT_TRUE(t.font.underline) << t.text.toStdString();
  }
  EXPECT_TRUE(b.box.FontBold());
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
}

// The codes: the font and colour the next letter is printed in.
struct CasCode {
  const char* codes;
  const char* police;
  bool italique, gras, souligne;
  Couleur couleur;
};

class CodeTest : public ::testing::TestWithParam<CasCode> {};

TEST_P(CodeTest, LettreSuivante) {
  const auto& c = GetParam();
  BoiteEnregistree b;
  QString t = QStringLiteral("!") + QString::fromUtf8(c.codes) + QStringLiteral("a");
  EcritConsigne(b.box, t);
  const auto textes = b.rec.of(Trace::Texte);
  ASSERT_EQ(textes.size(), 1u) << c.codes;  // a code prints nothing
  const Trace& a = textes[0];
  EXPECT_EQ(a.text, u"a");
  EXPECT_EQ(a.font.name, QString::fromUtf8(c.police)) << c.codes;
  EXPECT_EQ(a.font.italic, c.italique) << c.codes;
  EXPECT_EQ(a.font.bold, c.gras) << c.codes;
  EXPECT_EQ(a.font.underline, c.souligne) << c.codes;
  EXPECT_EQ(a.colour, c.couleur) << c.codes;
}

constexpr const char* kComic = "Comic Sans MS";
constexpr const char* kTimes = "Times New Roman";
INSTANTIATE_TEST_SUITE_P(
    Table, CodeTest,
    ::testing::Values(CasCode{"", kComic, false, false, false, kBleuFonce},
                      CasCode{"$S", kComic, false, false, true, kBleuFonce},
                      CasCode{"$S$s", kComic, false, false, false, kBleuFonce},
                      CasCode{"$R", kComic, false, false, false, RGB(255, 0, 0)},
                      CasCode{"$R$N", kComic, false, false, false, kBleuFonce},
                      CasCode{"$b", kComic, false, false, false, RGB(0, 0, 255)},
                      CasCode{"$V", kComic, false, false, false, RGB(0, 255, 0)},
                      CasCode{"$G", kComic, false, true, false, kBleuFonce},
                      CasCode{"$G$G", kComic, false, false, false, kBleuFonce},
                      CasCode{"$i", kTimes, true, false, false, kBleuFonce},
                      CasCode{"$I", kTimes, true, false, false, kBleuFonce},
                      CasCode{"$i$I", kComic, false, false, false, kBleuFonce},
                      CasCode{"$x$?$ ", kComic, false, false, false, kBleuFonce}));

TEST(Code, ItaliqueDepuisUneAutrePoliceRevientALaPoliceDroite) {
  BoiteEnregistree b;
  b.box.setFontName(QStringLiteral("Arial"));
  b.box.setFontItalic(true);
  symboles::code(b.box, QStringLiteral("I"));
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
  EXPECT_FALSE(b.box.FontItalic());
  // Only the exact name counts.
  b.box.setFontName(QStringLiteral("comic sans ms"));
  symboles::code(b.box, QStringLiteral("I"));
  EXPECT_EQ(b.box.FontName(), u"Comic Sans MS");
}

TEST(Code, DollarEnFinDeTexteTermineLaMarche) {
  BoiteEnregistree b;
  QString t = QStringLiteral("!ab$");
  EcritConsigne(b.box, t);
  EXPECT_EQ(b.rec.texte(), u"ab");
}

}  // namespace
}  // namespace lv
