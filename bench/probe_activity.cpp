// The activity's start-up, as main.cpp does it, up to its first frame.
#include "app/start.h"
#include "bench/probe_common.h"

int main(int argc, char** argv) {
  lv::Application app(argc, argv, lv::activityIdentity());
  auto form = lv::createWindow();
  form->Load();
  firstFrameThenExit(form->widget());
}
