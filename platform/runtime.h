// Start-up of the form runtime, ending the program, whether input waits.
#pragma once

#include <functional>

namespace lv {

class Runtime {
 public:
  // Once, before the QApplication is made. Started outside a desktop session
  // (no session bus), Qt's D-Bus library would launch a bus of its own that
  // outlives the program and writes under the home folder: the bus is then
  // declared absent instead. A session's bus is left as it is, so that
  // accessibility works as it does (and an accessibility bus given in
  // AT_SPI_BUS_ADDRESS is still found).
  static void beforeApplication();
  // Once, after the QApplication exists: the application's language.
  static void initialise();
  // Ends the program: every window closes at once and no event follows.
  static void End();
  // Whether End() has been called.
  static bool ended();
  // Tests replace what End() does after closing the windows (by default it
  // quits the event loop).
  static void setEndHandler(std::function<void()> handler);
};

// Non-zero when mouse or keyboard input waits to be served.
int GetInputState();

}  // namespace lv
