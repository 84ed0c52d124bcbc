// The observation texts of the two modes and the procedure that writes them.
//
// The mode is read from the caption of the mode button: while it offers the
// animation ("animation" in it, case-sensitive) the pupil is doing the
// activity; otherwise the animation runs.
#pragma once

#include <QString>
#include <functional>

namespace lv {

namespace observations {
// Activity: what to do, where the help is, and the note.
QString activity1();
QString activity2();
// Animation: what is seen, and how to check it.
QString animation1();
QString animation2();
// The note that closes both modes; it ends with a blank.
QString note();

// Whether the caption of the mode button means the activity.
bool inActivity(const QString& captionCommand1);
}  // namespace observations

// Writes the three texts of the mode through EcritRésumé: the first clears
// the box (Reprise 0), the two others go on after it (Reprise -1).
void AfficheTexte(const QString& captionCommand1, const std::function<void(QString&, short&)>& EcritRésumé);

}  // namespace lv
