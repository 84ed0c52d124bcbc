// The activity's start-up, as main.cpp does it, up to its first frame.
#include "app/start.h"
#include "bench/probe_common.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  lv::Runtime::beforeApplication();
  QApplication app(argc, argv);
  lv::setUpApplication();
  lv::Runtime::initialise();
  auto form = lv::createWindow();
  form->Load();
  firstFrameThenExit(form->widget());
}
