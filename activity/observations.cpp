/*
 * Chooses three texts by the caption of the mode button and hands them in order to the writer it
 * is given. The caption is the sole record of the mode here, so it must be changed before the
 * texts are asked for.
 */
#include "activity/observations.h"

namespace lv {

namespace observations {

namespace {
constexpr QChar CR = u'\r';
}

QString activity1() {
  return QStringLiteral(
      "En déplaçant les cinq pièces, montre qu'elles peuvent à la fois recouvrir les carrés FORT "
      "et LOUP ou le carré de l'hypoténuse.");
}

QString activity2() {
  // Appended text goes on where the last one stopped, so the breaks are part of the strings.
  return CR +
         QStringLiteral(
             "Si tu n'y parviens pas, tu peux demander de voir la solution par l'animation "
             "proposée.") +
         CR;
}

QString animation1() {
  return QStringLiteral(
      "Les cinq pièces semblent pouvoir recouvrir à la fois les carrés FORT et LOUP ou le carré "
      "de l'hypoténuse.");
}

QString animation2() { return CR + QStringLiteral("(Tu peux le vérifier toi-même en reprenant l'activité).") + CR; }

QString note() {
  return CR + QStringLiteral(
                  "Note : cette activité illustre une propriété des triangles rectangles, mais ne "
                  "permet pas de la prouver ! ");
}

bool inActivity(const QString& captionCommand1) {
  // "Voir\rl'animation" matches, but "Voir Animation" with its capital does not.
  return captionCommand1.contains(QStringLiteral("animation"), Qt::CaseSensitive);
}

}  // namespace observations

void AfficheTexte(const QString& captionCommand1, const std::function<void(QString&, short&)>& EcritRésumé) {
  const bool activity = observations::inActivity(captionCommand1);
  // Named variables, because the writer takes non-const references, which temporaries cannot bind
  // to.
  QString first = activity ? observations::activity1() : observations::animation1();
  QString second = activity ? observations::activity2() : observations::animation2();
  QString third = observations::note();
  short clear = 0;
  short appended = -1;
  EcritRésumé(first, clear);
  EcritRésumé(second, appended);
  EcritRésumé(third, appended);
}

}  // namespace lv
