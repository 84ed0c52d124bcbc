/*
 * Switches the window between moving the pieces by hand and a travel run by the figure, by sending
 * command lines to the figure and reading its text back. Command1_Click starts or stops the timer
 * and resumes from the end held in KDepart. While the timer runs, Timer1_Timer watches k and turns
 * the travel round at 0 and 500.
 */
#include "activity/animation.h"

#include <limits>

#include "platform/clock.h"

namespace lv {

namespace animation {

QString keyLine(QChar key) {
  return QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche ") + key;
}

QString returnText(const QString& current, double KDepart) {
  const qsizetype ka = current.indexOf(kKaLine);
  const qsizetype o = current.indexOf(kOLine);
  if (ka < 0 || o < 0) return {};
  const QString crlf = QStringLiteral("\r\n");
  // Everything between the two labels is dropped and written afresh: with KDepart 500, "ka = 1"
  // becomes "ka = 0" and k restarts at 500.
  return current.left(ka + kKaLine.size()) + u'0' + crlf + QStringLiteral("k entier libre de [0,500]") + crlf +
         QStringLiteral("   Objet libre k, paramètre: ") + QString::number(static_cast<long long>(KDepart)) + crlf +
         current.mid(o);
}

int readK(const QString& current) {
  const qsizetype at = current.indexOf(kKLine);
  // The position is held in 16 bits: a line beyond its reach is not found.
  if (at < 0 || at + 1 > std::numeric_limits<short>::max()) return -1;
  // The whole number that the three characters after the label begin with.
  const QString three = current.mid(at + kKLine.size(), 3);
  int k = 0;
  qsizetype i = 0;
  while (i < three.size() && three[i] == u' ') ++i;
  // At most three digits are read, so k cannot overflow: "42" and a line end gives 42, "7.5" gives
  // 7, and no digit gives 0. The bound of 128 refuses the digits of other scripts, which isDigit
  // accepts.
  for (; i < three.size() && three[i].isDigit() && three[i].unicode() < 128; ++i)
    k = k * 10 + (three[i].unicode() - u'0');
  return k;
}

}  // namespace animation

using namespace animation;

void Command1_Click(AnimationWindow& f) {
  if (f.Command1.Caption().contains(QStringLiteral("animation"))) {
    // Set before AfficheTexte, which picks its texts by this caption; without "animation" in it,
    // the next click takes the other branch.
    f.Command1.setCaption(QStringLiteral("Faire\rl'activité"));
    f.Figure.executeligne(QStringLiteral("ka = 1"));
    f.Figure.executeligne(keyLine(u'R'));
    f.PictLogo.SetFocus();
    f.AfficheTexte();
    if (f.KDepart == 0) {
      f.Figure.executeligne(QStringLiteral("   Objet libre k, paramètre: 0"));
      f.Figure.executeligne(keyLine(u'A'));
    } else {
      f.Figure.executeligne(QStringLiteral("   Objet libre k, paramètre: 500"));
      f.Figure.executeligne(keyLine(u'B'));
    }
    f.Timer1.setEnabled(true);
    f.PictLogo.SetFocus();
  } else {
    f.Timer1.setEnabled(false);
    // A figure without the lines of ka or of O is left as it is.
    const QString rebuilt = returnText(f.Figure.textecourant(), f.KDepart);
    if (!rebuilt.isEmpty()) {
      f.Figure.executeligne(rebuilt);
      f.Figure.executeligne(keyLine(u'R'));
    }
    f.Command1.setCaption(QStringLiteral("Voir\rl'animation"));
    f.AfficheTexte();
    f.PictLogo.SetFocus();
  }
}

void Timer1_Timer(AnimationWindow& f) {
  const int k = readK(f.Figure.textecourant());
  if (k < 0) return;
  // Once KDepart is 500, a tick that still reads 500 does not send B again.
  if (f.KDepart == 0 && k == 500) {
    f.Figure.executeligne(keyLine(u'B'));
    // Recorded before the rest, during which a click can be served and would read KDepart.
    f.KDepart = 500;
    clock().rest(kPause);
  } else if (k == 0) {
    f.Figure.executeligne(keyLine(u'A'));
    f.KDepart = 0;
    clock().rest(kPause);
  }
}

}  // namespace lv
