#include "app/start.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "activity/dissection.h"
#include "app/window_icon.h"
#include "component/component.h"

namespace lv {

void setUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Lavoisette"));
  QApplication::setDesktopFileName(QStringLiteral(LV_DESKTOP_ID));
  QApplication::setWindowIcon(windowIcon());
  // The window is French whatever the desktop's language; so are the file
  // and print dialogs when Qt's translations are installed.
  static QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  // Qt's file dialog writes its last folder and history into the user's
  // settings when it closes; the program keeps nothing between runs, so the
  // user's settings go to a place that cannot be written (a path under a
  // file) and none is kept. The figure's menu remembers the last folder for
  // the run itself.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null/lavoisette"));
}

std::unique_ptr<Form1> createWindow() {
  return std::make_unique<Form1>(component::createComponent(dissectionSettings()));
}

}  // namespace lv
