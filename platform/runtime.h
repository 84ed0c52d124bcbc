// Start-up of the form runtime, ending the program, serving pending events.
#pragma once

#include <functional>

namespace lv {

class Runtime {
 public:
  // Once, after the QApplication exists: font names, application icon.
  static void initialise();
  // Ends the program: every window closes at once and no event follows.
  static void End();
  // Whether End() has been called.
  static bool ended();
  // Tests replace what End() does after closing the windows (by default it
  // quits the event loop).
  static void setEndHandler(std::function<void()> handler);
};

// Serves every pending window event, then returns.
void DoEvents();
// Non-zero when mouse or keyboard input waits to be served.
int GetInputState();

}  // namespace lv
