// Lavoisette: the activity's one window. The program reads no environment
// variable and no file of its own, and of its command line only --help and
// --version, which it answers without a window.
#include <cstring>

#include "app/start.h"
#include "platform/program_info.h"

namespace {

const char kHelp[] =
    "Utilisation : lavoisette [--help | --version]\n"
    "Ouvre l'activité Lavoisette, en plein écran : un triangle rectangle FOU, les\n"
    "carrés construits sur ses trois côtés et cinq pièces à déplacer, qui\n"
    "recouvrent les deux petits carrés, puis le carré de l'hypoténuse.\n"
    "\n"
    "  --help, -h   affiche cette aide et s'arrête\n"
    "  --version    affiche la version et s'arrête\n"
    "\n"
    "Le programme ne lit rien d'autre sur sa ligne de commande et ne garde rien\n"
    "d'une fois sur l'autre. Voir aussi : lavoisette-figure(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts: no window, so no display is needed.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return lv::writeOut(QString::fromUtf8(kHelp));
    if (!std::strcmp(argv[i], "--version")) return lv::writeOut(lv::versionNotice(QStringLiteral("lavoisette")));
  }
  lv::Application app(argc, argv, lv::activityIdentity());
  auto form = lv::createWindow();
  form->Load();
  return app.exec();
}
