// A minimal Qt Widgets window: the floor of any start-up on this machine.
#include <QLabel>
#include <QScreen>

#include "bench/probe_common.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Lavoisette"));
  window.resize(QGuiApplication::primaryScreen()->size());
  window.show();
  firstFrameThenExit(&window);
}
