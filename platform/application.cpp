#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "platform/runtime.h"

namespace lv {

Application::Application(int& argc, char** argv, const ProgramIdentity& identity) {
  Runtime::beforeApplication();
  app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(identity.name);
  if (!identity.desktopId.isEmpty()) QApplication::setDesktopFileName(identity.desktopId);
  if (identity.icon) QApplication::setWindowIcon(identity.icon());
  // The windows are French whatever the desktop's language; so are the file
  // and print dialogs when Qt's translations are installed.
  static QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  // Qt's file dialog writes its last folder and history into the user's
  // settings when it closes; the programs keep nothing between runs, so the
  // user's settings go to a place that cannot be written (a path under a
  // file) and none is kept. The figure's menu remembers the last folder for
  // the run itself.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null/lavoisette"));
  Runtime::initialise();
}

Application::~Application() = default;

int Application::exec() { return QApplication::exec(); }

}  // namespace lv
