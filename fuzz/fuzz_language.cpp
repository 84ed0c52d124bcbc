// Arbitrary text through the figure language with nothing drawn: the reader,
// the evaluator and the writer, and the lines a component's session is sent
// on simulated time. Invariants: nothing crashes; a figure that reads is
// written back in a text that reads back the same; whatever the lines did,
// the session's text reads without an error, and sending it back changes
// nothing.
#include <QLoggingCategory>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "component/session.h"
#include "geometry/figure.h"
#include "platform/clock.h"

using lv::component::Session;
using lv::geometry::Figure;

namespace {

// A small figure with something of everything, for the lines to act on when
// the input is no figure of its own.
const QString kBase = QStringLiteral(
    "Figure\r\n\r\n"
    "Début de [Milieu]\r\nEntrée A: point\r\nEntrée B: point\r\nEntrée m: nom\r\n"
    "Forme: #3 milieu de #1#2\r\nm milieu de [AB]\r\nFin de [Milieu]\r\n\r\n"
    "Position de R: Xmin: -5, Xmax: 5, Ymax: 4\r\n\r\n"
    "t = 0\r\nn entier libre de [0,50]\r\n   Objet libre n, paramètre: 3\r\n"
    "x réel libre de [0,1]\r\n   Objet libre x, paramètre: 0.5\r\n"
    "A point libre\r\n   Objet libre A, coordonnées: 0, 0\r\n"
    "B point libre\r\n   Objet libre B, coordonnées: 3, 1\r\n"
    "C point libre sur [A,B]\r\n   Objet libre C, paramètre: 0.25\r\n"
    "D point libre\r\n   Objet libre D, coordonnées: 1, 2\r\n"
    "M milieu de AB\r\nE = A + n*(B - A)/50\r\nv = (1, t)\r\n"
    "G image de B par la rotation de centre A et d'angle 30*x\r\n"
    "H point de coordonnées (x, n/10)\r\nI intersection des droites (AB) et (DG)\r\n"
    "q polygone ABD translaté de v\r\ns segment [AB]\r\nd droite (DM)\r\n\r\n"
    "P commande de la touche P: n = n + µ(n < 50)\r\nQ commande de la touche Q: répéter 20 fois P toutes les 20 ms\r\n"
    "Z commande de la touche Z: remettre R, A, n, C à leurs places mémorisées\r\n"
    "   Places mémorisées de Z: -5 5 4 0 0 3 0.25\r\n\r\n"
    "Le point D doit coller au point E\r\n\r\nLe point M affiche le message: au milieu\r\n\r\n"
    "Fin de la figure");

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A refused line is logged; here every other input is one.
  QLoggingCategory::setFilterRules(QStringLiteral("lavoisette.*=false"));
  require(Figure::read(kBase).has_value());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  const auto f = Figure::read(text);
  if (f) {
    const QString written = f->write();
    const auto again = Figure::read(written);
    require(again.has_value());
    require(again->write() == written);
  }

  static const Figure base = *Figure::read(kBase);
  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  Session s(f ? *f : base, {229, 229, 229});
  bool changed = false;
  s.onChange = [&changed](const Session::Change&) { changed = true; };
  for (const QString& line : text.split(u'\n')) {
    if (line.size() == 1)
      s.pressKey(line[0]);
    else
      s.executeligne(line);
    clock.advance(0.02);
  }
  clock.advance(1.0);
  // What nothing changed was read and written back above, or is the base.
  if (!changed) return 0;
  const QString now = s.textecourant();
  s.executeligne(now);
  require(s.lastError().isEmpty());
  require(s.textecourant() == now);
  return 0;
}
