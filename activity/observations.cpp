#include "activity/observations.h"

namespace lv {

namespace observations {

namespace {
constexpr QChar CR = u'\r';
}

QString activite1() {
  return QStringLiteral(
      "En déplaçant les cinq pièces, montre qu'elles peuvent à la fois recouvrir les carrés FORT "
      "et LOUP ou le carré de l'hypoténuse.");
}

QString activite2() {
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

QString animation2() {
  return CR + QStringLiteral("(Tu peux le vérifier toi-même en reprenant l'activité).") + CR;
}

QString note() {
  return CR +
         QStringLiteral(
             "Note : cette activité illustre une propriété des triangles rectangles, mais ne "
             "permet pas de la prouver ! ");
}

bool enActivite(const QString& captionCommand1) {
  return captionCommand1.contains(QStringLiteral("animation"), Qt::CaseSensitive);
}

}  // namespace observations

void AfficheTexte(const QString& captionCommand1,
                  const std::function<void(QString&, short&)>& EcritRésumé) {
  const bool activite = observations::enActivite(captionCommand1);
  QString premier = activite ? observations::activite1() : observations::animation1();
  QString second = activite ? observations::activite2() : observations::animation2();
  QString troisieme = observations::note();
  short efface = 0;
  short suite = -1;
  EcritRésumé(premier, efface);
  EcritRésumé(second, suite);
  EcritRésumé(troisieme, suite);
}

}  // namespace lv
