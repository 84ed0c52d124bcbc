// The observation texts of the two modes, and the three writes that show
// them: which mode the button's caption means, the texts as they stand, and
// how they lie in the observation box.
#include <gtest/gtest.h>

#include <vector>

#include "activity/observations.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "typeset/typeset.h"

namespace lv {
namespace {

const QString kVoir = QStringLiteral("Voir\rl'animation");
const QString kFaire = QString::fromUtf8("Faire\rl'activité");

struct Appel {
  QString texte;
  short reprise;
};

std::vector<Appel> appels(const QString& caption) {
  std::vector<Appel> r;
  AfficheTexte(caption, [&](QString& t, short& reprise) { r.push_back({t, reprise}); });
  return r;
}

const QString kNote = QString::fromUtf8(
    "\rNote : cette activité illustre une propriété des triangles rectangles, mais ne permet pas "
    "de la prouver ! ");

TEST(AfficheTexte, ActiviteTroisTextesEffacePuisAjoute) {
  const auto a = appels(kVoir);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].texte, QString::fromUtf8("En déplaçant les cinq pièces, montre qu'elles peuvent à la fois "
                                          "recouvrir les carrés FORT et LOUP ou le carré de l'hypoténuse."));
  EXPECT_EQ(a[1].texte, QString::fromUtf8("\rSi tu n'y parviens pas, tu peux demander de voir la solution "
                                          "par l'animation proposée.\r"));
  EXPECT_EQ(a[2].texte, kNote);
  EXPECT_EQ(a[0].reprise, 0);
  EXPECT_EQ(a[1].reprise, -1);
  EXPECT_EQ(a[2].reprise, -1);
}

TEST(AfficheTexte, AnimationTroisTextesEffacePuisAjoute) {
  const auto a = appels(kFaire);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].texte, QString::fromUtf8("Les cinq pièces semblent pouvoir recouvrir à la fois les carrés "
                                          "FORT et LOUP ou le carré de l'hypoténuse."));
  EXPECT_EQ(a[1].texte, QString::fromUtf8("\r(Tu peux le vérifier toi-même en reprenant l'activité).\r"));
  EXPECT_EQ(a[2].texte, kNote);
  EXPECT_EQ(a[0].reprise, 0);
  EXPECT_EQ(a[1].reprise, -1);
  EXPECT_EQ(a[2].reprise, -1);
}

TEST(AfficheTexte, LeModeSeLitDansLaLegendeSansIgnorerLaCasse) {
  struct {
    QString caption;
    bool activite;
  } const cas[] = {{kVoir, true}, {kFaire, false}, {QStringLiteral("Voir Animation"), false},
                   {QStringLiteral("animation"), true}, {QString(), false},
                   {QStringLiteral("l'ANIMATION"), false}};
  for (const auto& c : cas) {
    EXPECT_EQ(observations::enActivite(c.caption), c.activite) << c.caption.toStdString();
    EXPECT_EQ(appels(c.caption)[0].texte,
              c.activite ? observations::activite1() : observations::animation1());
  }
}

TEST(AfficheTexte, LesRetoursChariotSontDesCaracteresSeuls) {
  for (const QString& t : {observations::activite2(), observations::animation2(), observations::note()}) {
    EXPECT_FALSE(t.contains(u'\n'));
    EXPECT_TRUE(t.startsWith(u'\r'));
  }
  EXPECT_TRUE(observations::note().endsWith(QStringLiteral("! ")));
}

// In an observation box: the second sentence on a line of its own, one
// empty line, then the note.
class LignesRecorder : public DrawObserver {
 public:
  std::vector<std::pair<float, QString>> lignes;  // top of each line, its text
  void printed(Twips, Twips y, const QString& text, const Police&, Couleur) override {
    if (lignes.empty() || lignes.back().first != y)
      lignes.push_back({y, text});
    else
      lignes.back().second += text;
  }
  void cleared() override { lignes.clear(); }
};

class ObservationsDansLaBoite : public ::testing::TestWithParam<std::tuple<QString, double>> {};

TEST_P(ObservationsDansLaBoite, UneLigneVideAvantLaNote) {
  const auto& [caption, taille] = GetParam();
  Form form;
  PictureBox box(form);
  box.setBorderStyle(0);
  box.setFontName(QStringLiteral("Comic Sans MS"));
  box.setForeColor(RGB(0, 0, 128));
  box.setFontSize(taille);
  box.Move(0, 0, box.TextWidth(QString(66, u'A')), 3000);
  LignesRecorder rec;
  box.setObserver(&rec);
  AfficheTexte(caption, [&](QString& t, short& r) { EcritRésumé(box, t, r); });
  box.setObserver(nullptr);

  const float h = box.TextHeight(QStringLiteral("|"));
  const QString second = observations::enActivite(caption) ? QStringLiteral("Si tu") : QStringLiteral("(Tu peux");
  int iSecond = -1, iNote = -1;
  for (int k = 0; k < static_cast<int>(rec.lignes.size()); ++k) {
    if (rec.lignes[k].second.startsWith(second)) iSecond = k;
    if (rec.lignes[k].second.startsWith(QStringLiteral("Note :"))) iNote = k;
  }
  ASSERT_GE(iSecond, 1);
  ASSERT_GT(iNote, iSecond);
  EXPECT_FLOAT_EQ(rec.lignes[0].first, static_cast<float>(0.3 * h));
  // Lines follow one another, but for one empty line before the note.
  for (int k = 1; k < static_cast<int>(rec.lignes.size()); ++k)
    EXPECT_FLOAT_EQ(rec.lignes[k].first - rec.lignes[k - 1].first, k == iNote ? 2 * h : h) << k;
  EXPECT_TRUE(rec.lignes.back().second.endsWith(QStringLiteral("prouver ! ")));
}

INSTANTIATE_TEST_SUITE_P(DeuxModesDeuxTailles, ObservationsDansLaBoite,
                         ::testing::Combine(::testing::Values(kVoir, kFaire),
                                            ::testing::Values(8.25 * 0.81, 12 * 0.81)));

}  // namespace
}  // namespace lv
