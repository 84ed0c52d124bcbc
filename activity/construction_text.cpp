/*
 * Joins the statement of the figure and the hint for the pupil into one string, with a single
 * carriage return between them.
 */
#include "activity/construction_text.h"

namespace lv {

QString constructionText() {
  QString t;
  // The first three sentence groups end with a blank that parts them from the next; the last needs
  // none before the return.
  t += QStringLiteral(
      "FOU est un triangle rectangle en O avec OU>OF. FUSE est le carré de l'hypoténuse. FORT et "
      "LOUP sont les carrés des deux autres côtés. ");
  t += QStringLiteral("Le point M est l'intersection de la droite (UP) avec la parallèle à (FU) qui passe par O. ");
  t += QStringLiteral("Le point N est l'intersection de (OU) avec la parallèle à (FE) qui passe par L. ");
  t += QStringLiteral("Le point K est l'intersection des droites (OM) et (LN).");
  t += QChar(u'\r');
  // "&" is not shown; "$i" turns to italic serif, which indents the line.
  t += QStringLiteral("&$i");
  t += QString(30, u' ');
  t += QStringLiteral("Tu peux déplacer O, F et U et revenir aux positions initiales par la touche R.$i");
  return t;
}

}  // namespace lv
