// The dissection figure: a right triangle FOU with the squares on its sides,
// the two perpendicular cuts of LOUP, five pieces that the pupil lays either
// on FORT and LOUP or in FUSE, and the variables and keys of the animation.
#include "activity/dissection.h"

namespace lv {

// The figure text, as dissection.fig holds it: one line a line, each ended
// by a line feed.
//
// The animation finds the lines of ka, of k and of O by their text alone (the
// first "ka = ", "Objet libre k, paramètre: " and "O point libre"), so no
// other line of the figure may hold those texts: the conditions on ka are
// written "1 = ka" for that reason.
extern const char kDissectionFig[];

QString dissectionText() {
  QString text = QString::fromUtf8(kDissectionFig);
  text.remove(u'\r');
  if (text.endsWith(u'\n')) text.chop(1);
  return text.replace(u'\n', QStringLiteral("\r\n"));
}

ComponentSettings dissectionSettings() {
  ComponentSettings s;
  s.textedelafigure = dissectionText();
  s.backcolor = RGB(229, 229, 229);
  s.numero_provisoire_pour_imprimer = QStringLiteral("01");
  s.version = QStringLiteral("1.3.3");
  s.tooltip = QStringLiteral("Clique sur la figure pour l'activer");
  return s;
}

}  // namespace lv
