// Lavoisette: the activity's one window. The program reads no command line,
// no environment variable and no file of its own.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "app/form1.h"
#include "app/lavoisette.xpm"
#include "app/start.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lavoisette"));
  QApplication::setDesktopFileName(QStringLiteral("lavoisette"));
  QApplication::setWindowIcon(QIcon(QPixmap(lavoisette_xpm)));
  lv::Runtime::initialise();
  auto form = lv::createWindow();
  form->Load();
  return QApplication::exec();
}
