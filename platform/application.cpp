#include "platform/application.h"

#include <QApplication>
#include <QByteArray>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

namespace lv {

namespace {

QByteArray g_program;
QtMessageHandler g_before = nullptr;

// While Qt looks for a display to open windows on. Its words when there is
// none (the plugins it tried, a fatal error that suggests reinstalling) are
// for Qt's own developers: a user gets one line that says what is missing
// and what to do, and the program ends with a failure.
void whileLookingForADisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    std::fprintf(stderr,
                 "%s : pas d'écran où ouvrir la fenêtre (aucun affichage X11 ni Wayland joignable) ; "
                 "sans écran, lancer « xvfb-run -a %s ».\n",
                 g_program.constData(), g_program.constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (context.category && QByteArrayView(context.category).startsWith("qt.qpa.")) return;
  if (g_before) {
    g_before(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

Application::Application(int& argc, char** argv, const ProgramIdentity& identity) {
  Runtime::beforeApplication();
  g_program = QByteArray(argc > 0 && argv[0] ? argv[0] : "lavoisette");
  if (const qsizetype slash = g_program.lastIndexOf('/'); slash >= 0) g_program = g_program.mid(slash + 1);
  g_before = qInstallMessageHandler(whileLookingForADisplay);
  app_ = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(g_before);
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
