// A minimal Qt Widgets window the size of the screen showing one
// word-wrapped label of French text: the reference of the activity's
// start-up.
#include <QLabel>
#include <QScreen>

#include "bench/probe_common.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral(
      "FOU est un triangle rectangle en O avec OU>OF. FUSE est le carré de l'hypoténuse. FORT et LOUP sont les "
      "carrés des deux autres côtés. Le point M est l'intersection de la droite (UP) avec la parallèle à (FU) qui "
      "passe par O."));
  window.setWordWrap(true);
  window.resize(QGuiApplication::primaryScreen()->size());
  window.show();
  firstFrameThenExit(&window);
}
