// lavoisette-figure: opens a figure file in a window that holds only the
// geometry component, or with --check reads it without a window and says
// whether it is correct, or with --thumbnail draws its preview for a file
// manager. The files named on the command line are its only input.
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/application.h"
#include "platform/program_info.h"
#include "player/check.h"
#include "player/figure_file.h"
#include "player/player_window.h"
#include "player/thumbnail.h"

namespace {

const char kUsage[] =
    "Utilisation : lavoisette-figure [--values] FICHIER\n"
    "              lavoisette-figure --check [--values [--after TOUCHE]...] FICHIER...\n"
    "              lavoisette-figure --thumbnail FICHIER IMAGE TAILLE\n"
    "              lavoisette-figure --help | --version\n"
    "Ouvre une figure de Lavoisette dans une fenêtre, qui la relit chaque fois que\n"
    "le fichier est enregistré (F2 y montre la valeur des objets), ou, avec --check,\n"
    "la lit sans fenêtre et écrit « figure correcte » avec ses objets comptés, ou\n"
    "chaque erreur sous la forme FICHIER:LIGNE:COLONNE: message ; ce qui se lit mais\n"
    "ne marchera pas comme prévu est dit FICHIER:LIGNE:COLONNE: attention: message.\n"
    "\n"
    "  --check       vérifie chaque fichier sans ouvrir de fenêtre\n"
    "  --values      avec --check, écrit ensuite la valeur de chaque objet nommé,\n"
    "                dans l'ordre du texte (NOM GENRE = VALEUR, ou NOM GENRE\n"
    "                n'existe pas) ; sans --check, ouvre la fenêtre avec la liste\n"
    "                des valeurs\n"
    "  --after TOUCHE  avec --check, exécute d'abord les commandes de la touche,\n"
    "                une répétition jusqu'à sa fin (à répéter pour plusieurs\n"
    "                touches, dans l'ordre) ; demande --values\n"
    "  --thumbnail   écrit l'aperçu de la figure en image PNG de TAILLE pixels de\n"
    "                large (1 à 4096), sans fenêtre : la vignette d'un gestionnaire\n"
    "                de fichiers\n"
    "  --help, -h    affiche cette aide et s'arrête\n"
    "  --version     affiche la version et s'arrête\n"
    "\n"
    "Codes de sortie : 0 figure correcte, 1 figure incorrecte ou illisible,\n"
    "2 commande mal écrite.\n";

int usage(const char* why) {
  if (why) std::fprintf(stderr, "lavoisette-figure : %s\n", why);
  if (!why) return lv::writeOut(QString::fromUtf8(kUsage));
  std::fputs(kUsage, stderr);
  return 2;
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
  bool check = false, thumbnail = false, options = true;
  lv::player::CheckOptions asked;
  for (int i = 1; i < argc; ++i) {
    // Kept byte for byte: a file's name need not be UTF-8.
    const QString a = lv::player::fileNameFromArgument(argv[i]);
    if (options && a == u"--") {
      options = false;
    } else if (options && (a == u"--help" || a == u"-h")) {
      return usage(nullptr);
    } else if (options && a == u"--version") {
      return lv::writeOut(lv::versionNotice(QStringLiteral("lavoisette-figure")));
    } else if (options && a == u"--check") {
      check = true;
    } else if (options && a == u"--thumbnail") {
      thumbnail = true;
    } else if (options && a == u"--values") {
      asked.values = true;
    } else if (options && a == u"--after") {
      const QString key = i + 1 < argc ? lv::player::fileNameFromArgument(argv[++i]) : QString();
      if (key.size() != 1 || !key[0].isLetterOrNumber())
        return usage("--after demande une touche : une lettre ou un chiffre");
      asked.keys += key;
    } else if (options && a.startsWith(u'-') && a != u"-") {
      return usage("option inconnue");
    } else {
      files << a;
    }
  }
  if (check && thumbnail) return usage("--check et --thumbnail ne vont pas ensemble");
  if (asked.values && thumbnail) return usage("--values et --thumbnail ne vont pas ensemble");
  if (!asked.keys.isEmpty() && !(check && asked.values)) return usage("--after va avec --check --values");
  if (files.isEmpty()) return usage("il manque le fichier de la figure");

  if (thumbnail) {
    if (files.size() != 3) return usage("--thumbnail demande une figure, une image et une taille");
    bool number = false;
    const int size = files[2].toInt(&number);
    if (!number || size < 1 || size > lv::player::kLargestThumbnail)
      return usage("taille de vignette incorrecte (un nombre de pixels de 1 à 4096)");
    // Drawn off any screen: a file manager asks for previews without a
    // display, in a sandbox of its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    lv::Application app(argc, argv, {QStringLiteral("Lavoisette"), {}, {}});
    QStringList errors;
    const bool written = lv::player::writeThumbnail(files[0], files[1], size, &errors);
    lv::player::printLines(stderr, errors);
    return written ? 0 : 1;
  }

  if (check) {
    // Messages are measured in the fonts of the window, off any screen: an
    // application is made only for a figure that has some.
    std::optional<lv::Application> fonts;
    asked.needFonts = [&] {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      fonts.emplace(argc, argv, lv::ProgramIdentity{QStringLiteral("Lavoisette"), {}, {}});
    };
    int status = 0;
    for (const QString& file : files) {
      const lv::player::CheckReport r = lv::player::checkFigureFile(file, asked);
      lv::player::printLines(stdout, r.out);
      lv::player::printLines(stderr, r.warnings);
      lv::player::printLines(stderr, r.errors);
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
  lv::player::printLines(stderr, report.errors);
  if (!hasDisplay()) {
    std::fputs("lavoisette-figure : aucun écran ; pour vérifier la figure sans fenêtre : --check\n", stderr);
    return 1;
  }

  // The activity's start-up, with the activity's icon from the hicolor theme
  // it is installed into, and the desktop entry that opens figures.
  auto icon = [] { return QIcon::fromTheme(QStringLiteral("org.lavoisette.Lavoisette")); };
  lv::Application app(argc, argv,
                      {QStringLiteral("Lavoisette"), QStringLiteral("org.lavoisette.Lavoisette.Figure"), icon});
  // Followed as it is edited, until the window is closed: a figure that
  // does not read (yet) shows its errors there.
  lv::player::PlayerWindow w(file, text, fe);
  if (asked.values) w.showValues(true);
  w.show();
  app.exec();
  return w.reads() ? 0 : 1;
}
