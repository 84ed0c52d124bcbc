// Lavoisette: the activity's one window. The program reads no command line,
// no environment variable and no file of its own.
#include <QApplication>

#include "app/form1.h"
#include "app/start.h"
#include "app/window_icon.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  lv::Runtime::beforeApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lavoisette"));
  QApplication::setDesktopFileName(QStringLiteral(LV_DESKTOP_ID));
  QApplication::setWindowIcon(lv::windowIcon());
  lv::Runtime::initialise();
  auto form = lv::createWindow();
  form->Load();
  return QApplication::exec();
}
