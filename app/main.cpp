// Lavoisette: the activity's one window. The program reads no command line,
// no environment variable and no file of its own.
#include "app/start.h"

int main(int argc, char** argv) {
  lv::Application app(argc, argv, lv::activityIdentity());
  auto form = lv::createWindow();
  form->Load();
  return app.exec();
}
