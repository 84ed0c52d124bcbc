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
struct AnimationWindow {
  CommandButton& Command1;
  ComponentHost& Figure;
  PictureBox& PictLogo;
  Timer& Timer1;
  double& KDepart;  // k at the start of the current (or last) travel: 0 or 500
  std::function<void()> AfficheTexte;
};

namespace animation {

// Found by their text alone: the first line that holds each is taken, so the
// figure must hold each of them on its own line only (see dissection.cpp).
inline const QString kKaLine = QStringLiteral("ka = ");
inline const QString kKLine = QStringLiteral("Objet libre k, paramètre: ");
inline const QString kOLine = QStringLiteral("O point libre");
QString keyLine(QChar key);  // the key-command line of a key

// The figure text rebuilt for the way back to the activity: ka = 0 and k at
// the start of the interrupted travel; the rest as it stands. Empty when the
// text lacks the line of ka or of O.
QString returnText(const QString& current, double KDepart);

// The value of k read from a figure text, or -1 when the text has no line of
// k within reach.
int readK(const QString& current);

// The rest at each end of a travel.
inline constexpr double kPause = 1.5;

}  // namespace animation

void Command1_Click(AnimationWindow& f);
void Timer1_Timer(AnimationWindow& f);

}  // namespace lv
