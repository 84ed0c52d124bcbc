// The construction text: its four sentences, the carriage return, the
// markup that sets the last sentence apart, and that sentence.
#include <gtest/gtest.h>

#include "activity/construction_text.h"

namespace lv {
namespace {

TEST(ConstructionText, AsItIsBuilt) {
  const QString expected =
      QString::fromUtf8(
          "FOU est un triangle rectangle en O avec OU>OF. FUSE est le carré de l'hypoténuse. FORT et "
          "LOUP sont les carrés des deux autres côtés. Le point M est l'intersection de la droite "
          "(UP) avec la parallèle à (FU) qui passe par O. Le point N est l'intersection de (OU) avec "
          "la parallèle à (FE) qui passe par L. Le point K est l'intersection des droites (OM) et "
          "(LN).") +
      QChar(13) + QStringLiteral("&$i") + QString(30, u' ') +
      QString::fromUtf8("Tu peux déplacer O, F et U et revenir aux positions initiales par la touche R.$i");
  EXPECT_EQ(constructionText(), expected);
  EXPECT_EQ(constructionText().count(u'\r'), 1);
  EXPECT_FALSE(constructionText().contains(u'\n'));
}

}  // namespace
}  // namespace lv
