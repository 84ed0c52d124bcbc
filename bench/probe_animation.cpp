// The activity watching its animation, as a pupil would: started as main.cpp
// starts it, the mode button clicked once the window shows, two seconds to
// settle, then "begin", SECONDS (20) of the animation on the real clock,
// and "end …" with the CPU seconds the process used meanwhile, its memory
// and its longest piece of work (probe_common.h).
#include <QTimer>

#include "app/start.h"
#include "bench/probe_common.h"
#include "platform/controls.h"

int main(int argc, char** argv) {
  lv::Application app(argc, argv, lv::activityIdentity());
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  auto form = lv::createWindow();
  form->Load();
  waitUntilShown(form->widget());
  form->Command1.click();
  watchFor(seconds);
}
