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

// A caption names the mode a click leads to, so this one, offering the animation, is shown while
// the activity is on. The carriage return breaks it into two lines.
const QString kSeeCaption = QStringLiteral("Voir\rl'animation");
const QString kDoCaption = QString::fromUtf8("Faire\rl'activité");

struct Call {
  QString text;
  short reprise;
};

// Runs AfficheTexte with a sink that keeps a copy of each text and its reprise in the order
// written, so the writes can be checked without a box.
std::vector<Call> calls(const QString& caption) {
  std::vector<Call> r;
  AfficheTexte(caption, [&](QString& t, short& reprise) { r.push_back({t, reprise}); });
  return r;
}

const QString kNote = QString::fromUtf8(
    "\rNote : cette activité illustre une propriété des triangles rectangles, mais ne permet pas "
    "de la prouver ! ");

// A reprise of 0 starts the box afresh and -1 continues after what is there. Were the first not 0,
// the other mode's texts would stay above the new ones.
TEST(AfficheTexte, ActivityWritesThreeTextsClearingThenAppending) {
  const auto a = calls(kSeeCaption);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].text, QString::fromUtf8("En déplaçant les cinq pièces, montre qu'elles peuvent à la fois "
                                         "recouvrir les carrés FORT et LOUP ou le carré de l'hypoténuse."));
  EXPECT_EQ(a[1].text, QString::fromUtf8("\rSi tu n'y parviens pas, tu peux demander de voir la solution "
                                         "par l'animation proposée.\r"));
  EXPECT_EQ(a[2].text, kNote);
  EXPECT_EQ(a[0].reprise, 0);
  EXPECT_EQ(a[1].reprise, -1);
  EXPECT_EQ(a[2].reprise, -1);
}

TEST(AfficheTexte, AnimationWritesThreeTextsClearingThenAppending) {
  const auto a = calls(kDoCaption);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].text, QString::fromUtf8("Les cinq pièces semblent pouvoir recouvrir à la fois les carrés "
                                         "FORT et LOUP ou le carré de l'hypoténuse."));
  EXPECT_EQ(a[1].text, QString::fromUtf8("\r(Tu peux le vérifier toi-même en reprenant l'activité).\r"));
  EXPECT_EQ(a[2].text, kNote);
  EXPECT_EQ(a[0].reprise, 0);
  EXPECT_EQ(a[1].reprise, -1);
  EXPECT_EQ(a[2].reprise, -1);
}

// The lower-case word "animation" anywhere in the caption means the activity. A capital, as in
// "Voir Animation", or an empty caption means the animation mode.
TEST(AfficheTexte, TheModeIsReadFromTheCaptionCaseSensitively) {
  struct {
    QString caption;
    bool activity;
  } const cases[] = {{kSeeCaption, true},
                     {kDoCaption, false},
                     {QStringLiteral("Voir Animation"), false},
                     {QStringLiteral("animation"), true},
                     {QString(), false},
                     {QStringLiteral("l'ANIMATION"), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(observations::inActivity(c.caption), c.activity) << c.caption.toStdString();
    // The first text differs between the modes, so it shows that AfficheTexte and inActivity read
    // the same caption alike.
    EXPECT_EQ(calls(c.caption)[0].text, c.activity ? observations::activity1() : observations::animation1());
  }
}

TEST(AfficheTexte, CarriageReturnsStandAlone) {
  // The first text of each mode is left out because it opens the box and has no leading carriage
  // return.
  for (const QString& t : {observations::activity2(), observations::animation2(), observations::note()}) {
    EXPECT_FALSE(t.contains(u'\n'));
    EXPECT_TRUE(t.startsWith(u'\r'));
  }
  EXPECT_TRUE(observations::note().endsWith(QStringLiteral("! ")));
}

// In an observation box: the second sentence on a line of its own, one
// empty line, then the note.
class LinesRecorder : public DrawObserver {
 public:
  std::vector<std::pair<float, QString>> lines;  // top of each line, its text
  // A line may arrive in several pieces with the same y, which are joined here; a new y starts a
  // new entry. An empty line leaves no entry, only a larger gap between tops.
  void printed(Twips, Twips y, const QString& text, const Font&, Colour) override {
    if (lines.empty() || lines.back().first != y)
      lines.push_back({y, text});
    else
      lines.back().second += text;
  }
  void cleared() override { lines.clear(); }
};

class ObservationsInTheBox : public ::testing::TestWithParam<std::tuple<QString, double>> {};

TEST_P(ObservationsInTheBox, AnEmptyLineBeforeTheNote) {
  const auto& [caption, points] = GetParam();
  Form form;
  PictureBox box(form);
  box.setBorderStyle(0);
  box.setFontName(QStringLiteral("Comic Sans MS"));
  box.setForeColor(RGB(0, 0, 128));
  box.setFontSize(points);
  // The width is measured after the font is set, so it is 66 capital A's at either size and the
  // wrapping scales with the text.
  box.Move(0, 0, box.TextWidth(QString(66, u'A')), 3000);
  LinesRecorder rec;
  box.setObserver(&rec);
  AfficheTexte(caption, [&](QString& t, short& r) { EcritRésumé(box, t, r); });
  // The recorder is destroyed before the box, being declared after it, so the box must let go of
  // it first.
  box.setObserver(nullptr);

  const float h = box.TextHeight(QStringLiteral("|"));
  const QString second = observations::inActivity(caption) ? QStringLiteral("Si tu") : QStringLiteral("(Tu peux");
  // -1 means not found. The second sentence must have at least one line above it, which also
  // guarantees that lines[0] exists below.
  int iSecond = -1, iNote = -1;
  for (int k = 0; k < static_cast<int>(rec.lines.size()); ++k) {
    if (rec.lines[k].second.startsWith(second)) iSecond = k;
    if (rec.lines[k].second.startsWith(QStringLiteral("Note :"))) iNote = k;
  }
  ASSERT_GE(iSecond, 1);
  ASSERT_GT(iNote, iSecond);
  // The first line starts three tenths of a line height below the top of the box.
  EXPECT_FLOAT_EQ(rec.lines[0].first, static_cast<float>(0.3 * h));
  // Lines follow one another, but for one empty line before the note.
  for (int k = 1; k < static_cast<int>(rec.lines.size()); ++k)
    EXPECT_FLOAT_EQ(rec.lines[k].first - rec.lines[k - 1].first, k == iNote ? 2 * h : h) << k;
  // The blank that ends the note must survive the wrapping.
  EXPECT_TRUE(rec.lines.back().second.endsWith(QStringLiteral("prouver ! ")));
}

// Two captions by two font sizes give four cases.
INSTANTIATE_TEST_SUITE_P(TwoModesTwoSizes, ObservationsInTheBox,
                         ::testing::Combine(::testing::Values(kSeeCaption, kDoCaption),
                                            ::testing::Values(8.25 * 0.81, 12 * 0.81)));

}  // namespace
}  // namespace lv
