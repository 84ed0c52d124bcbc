// An empty Qt Widgets window the size of the screen: the floor of any
// start-up on this machine.
#include <QScreen>

#include "bench/probe_common.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(QGuiApplication::primaryScreen()->size());
  window.show();
  firstFrameThenExit(&window);
}
