// The two modes of the window: the activity, in which the pupil moves the
// pieces, and the animation, in which the figure carries them from the
// squares of the legs into the square of the hypotenuse and back, with a
// rest at each end, until the pupil switches back.
#pragma once

#include <QString>
#include <functional>

#include "platform/controls.h"
#include "platform/picture_box.h"

namespace lv {

// What the mode switch and the watch use of the window.
struct FenetreAnimation {
  CommandButton& Command1;
  ComponentHost& Figure;
  PictureBox& PictLogo;
  Timer& Timer1;
  double& KDepart;  // k at the start of the current (or last) travel: 0 or 500
  std::function<void()> AfficheTexte;
};

namespace animation {

inline const QString kLigneKa = QStringLiteral("ka = ");
inline const QString kLigneK = QStringLiteral("Objet libre k, paramètre: ");
inline const QString kLigneO = QStringLiteral("O point libre");
QString toucheLigne(QChar touche);  // the key-command line of a key

// The figure text rebuilt for the way back to the activity: ka = 0 and k at
// the start of the interrupted travel; the rest as it stands. Empty when the
// text lacks the line of ka or of O.
QString texteRetour(const QString& courant, double KDepart);

// The value of k read from a figure text, or -1 when the text has no line of
// k within reach.
int valeurK(const QString& courant);

// The rest at each end of a travel.
inline constexpr double kPause = 1.5;

}  // namespace animation

void Command1_Click(FenetreAnimation& f);
void Timer1_Timer(FenetreAnimation& f);

}  // namespace lv
