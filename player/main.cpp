// lavoisette-figure: opens a figure file in a window that holds only the
// geometry component, or with --check reads it without a window and says
// whether it is correct. The files named on the command line are its only
// input.
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"
#include "player/check.h"
#include "player/figure_file.h"
#include "player/player_window.h"

namespace {

const char kUsage[] =
    "Utilisation : lavoisette-figure FICHIER\n"
    "              lavoisette-figure --check FICHIER...\n"
    "Ouvre une figure de Lavoisette dans une fenêtre, ou, avec --check, la lit\n"
    "sans fenêtre et écrit « figure correcte » avec ses objets comptés, ou chaque\n"
    "erreur sous la forme FICHIER:LIGNE:COLONNE: message.\n"
    "Codes de sortie : 0 figure correcte, 1 figure incorrecte ou illisible,\n"
    "2 commande mal écrite.\n";

void print(FILE* to, const QStringList& lines) {
  for (const QString& l : lines) std::fprintf(to, "%s\n", l.toUtf8().constData());
  std::fflush(to);
}

int usage(const char* why) {
  if (why) std::fprintf(stderr, "lavoisette-figure : %s\n", why);
  std::fputs(kUsage, why ? stderr : stdout);
  return why ? 2 : 0;
}

bool hasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList files;
  bool check = false, options = true;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (options && a == u"--") {
      options = false;
    } else if (options && (a == u"--help" || a == u"-h")) {
      return usage(nullptr);
    } else if (options && a == u"--check") {
      check = true;
    } else if (options && a.startsWith(u'-') && a != u"-") {
      return usage("option inconnue");
    } else {
      files << a;
    }
  }
  if (files.isEmpty()) return usage("il manque le fichier de la figure");

  if (check) {
    int status = 0;
    for (const QString& file : files) {
      const lv::player::CheckReport r = lv::player::checkFigureFile(file);
      print(stdout, r.out);
      print(stderr, r.errors);
      if (!r.ok) status = 1;
    }
    return status;
  }

  if (files.size() != 1) return usage("une seule figure s'ouvre à la fois");
  const QString& file = files.front();
  lv::player::FileError fe;
  const auto text = lv::player::readFigureFile(file, &fe);
  lv::player::CheckReport report;
  if (text)
    report = lv::player::checkFigureText(file, *text);
  else
    report.errors << lv::player::errorLine(file, fe.line, fe.column, fe.message);
  print(stderr, report.errors);
  if (!hasDisplay()) {
    std::fputs("lavoisette-figure : aucun écran ; pour vérifier la figure sans fenêtre : --check\n", stderr);
    return 1;
  }

  // The activity's start-up, with the activity's icon from the hicolor theme
  // it is installed into.
  auto icon = [] { return QIcon::fromTheme(QStringLiteral("org.lavoisette.Lavoisette")); };
  lv::Application app(argc, argv, {QStringLiteral("Lavoisette"), {}, icon});
  if (!report.ok) {
    auto w = lv::player::createErrorWindow(file, report.errors);
    w->show();
    app.exec();
    return 1;
  }
  lv::player::PlayerWindow w(file, *text);
  w.show();
  return app.exec();
}
