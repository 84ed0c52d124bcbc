// Lavoisette: the activity's one window. The program reads no command line,
// no environment variable and no file of its own.
#include <QApplication>

#include "app/form1.h"
#include "app/start.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  lv::Runtime::beforeApplication();
  QApplication app(argc, argv);
  lv::setUpApplication();
  lv::Runtime::initialise();
  auto form = lv::createWindow();
  form->Load();
  return QApplication::exec();
}
