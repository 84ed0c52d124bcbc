// What reads but will not work as meant, said as a warning at its line and
// column: each warning with a figure that gives it, and the same figure
// mended, which gives none.
#include <gtest/gtest.h>

#include "geometry/warnings.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;
using lv::geometry::test::figureText;

namespace {

// Gives each warning as "line:column: message", in the order figureWarnings returns them. A text
// that can't be read gives an empty list, the same as a figure without warnings, so the failed
// expectation inside is what tells the two apart.
QStringList warningsOf(const QString& text, const WarningOptions& options = {}) {
  QString error;
  const auto f = Figure::read(text, &error);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
  // list can't do. Hence the test of f below, before it is dereferenced.
  EXPECT_TRUE(f) << error.toStdString();
  QStringList out;
  if (f)
    for (const Warning& w : figureWarnings(*f, options))
      out << QStringLiteral("%1:%2: %3").arg(w.line).arg(w.column).arg(w.message);
  return out;
}

}  // namespace

TEST(Warnings, EachIsSaidAtItsPlaceAndNotOnceTheFigureIsMended) {
  // Lines 3 to 6: a point the user drags and one built on it, both drawn.
  const QStringList points = {"A point libre", "   Objet libre A, coordonnées: 0, 0", "B point libre",
                              "   Objet libre B, coordonnées: 2, 0"};
  // The starting places matter to the cases that flee. With A at (0, 0) and B at (2, 0), Q = A +
  // 0.1*(B - A)/distance(A, B) lies at (0.1, 0), within 0.5 of A; put A there and Q moves on to
  // (0.2, 0), so A never reaches it.
  const struct {
    const char* what;
    QStringList objects, after;  // from line 7, and after an empty line
    const char* warning;
    QStringList mendedObjects, mendedAfter;
  } cases[] = {
      {"a message on a point not drawn",
       {"r point de coordonnées (0, 3)", "   Non dessiné"},
       {"Le point r affiche le message: bravo"},
       "10:32: le message du point r ne s'affiche jamais: r n'est pas dessiné",
       {"r point de coordonnées (0, 3)", "   Sans marque"},
       {"Le point r affiche le message: bravo"}},
      {"a message on a point without its name",
       {"r point de coordonnées (0, 3)", "   Sans nom"},
       {"Le point r affiche le message: bravo"},
       "10:32: le message du point r ne s'affiche jamais: r est sans nom, et un message s'écrit à la place du nom",
       {"r point de coordonnées (0, 3)", "   Nom à droite"},
       {"Le point r affiche le message: bravo"}},
      {"a point stuck to itself",
       {},
       {"Le point A doit coller au point A"},
       "8:10: le point A colle à lui-même: la règle ne fait rien",
       {},
       {"Le point A doit coller au point B"}},
      {"a target that always flees its point",
       {"Q = A + (1, 0)"},
       {"Le point A doit coller au point Q"},
       "9:33: la cible Q dépend du point A et s'éloigne quand il la rejoint: la règle ne le pose pas",
       {"Q = B + (1, 0)"},
       {"Le point A doit coller au point Q"}},
      {"a target that flees once the point comes near",
       {"Q = A + 0.1*(B - A)/distance(A, B)"},
       {"Le point A doit coller au point Q à moins de 0.5"},
       "9:33: la cible Q dépend du point A et s'éloigne quand il la rejoint: la règle ne le pose pas",
       // Built on the point, but only where the point is not: a handle's
       // place, held once reached.
       {"Q = A + µ(distance(A, B) < 0.5)*(B - A)"},
       {"Le point A doit coller au point Q à moins de 0.5"}},
      {"a free point hidden that nothing moves",
       {"C point libre", "   Objet libre C, coordonnées: 1, 1", "   Non dessiné", "s segment [AC]"},
       {},
       "7:1: le point libre C n'est pas dessiné, et ni une commande ni une règle ne le déplace: il ne bouge jamais",
       {"C point libre", "   Objet libre C, coordonnées: 1, 1", "   Non dessiné", "s segment [AC]"},
       {"R commande de la touche R: remettre C à leurs places mémorisées", "   Places mémorisées de R: 1 1"}},
      {"a number nothing reads",
       {"d = distance(A, B)"},
       {},
       "7:1: d est défini mais ni utilisé ni dessiné",
       {"d = distance(A, B)", "M = A + (d, d)"},
       {}},
      {"a point hidden that nothing reads",
       {"M milieu de [AB]", "   Non dessiné"},
       {},
       "7:1: M est défini mais ni utilisé ni dessiné",
       {"M milieu de [AB]", "   Non dessiné"},
       {"Le point A doit coller au point M à moins de 0.1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list is joined and compared with one string, so a second warning fails the case as
    // surely as a missing one.
    EXPECT_EQ(warningsOf(figureText(points + c.objects, c.after)).join(u'\n').toStdString(), c.warning);
    EXPECT_EQ(warningsOf(figureText(points + c.mendedObjects, c.mendedAfter)), QStringList());
  }
}

// The same sentence is tried on a point that has a place and on one whose abscissa is 0/0. Both
// must give the warning, but with different words for the room that was too short.
TEST(Warnings, AMessageWiderThanTheFigureAsItOpensIsSaidWithItsLines) {
  // Measured as the component writes it; here, ten pixels a letter.
  WarningOptions options;
  // Stands in for real text measuring: the room runs from the point to the right edge of the area,
  // and a text that doesn't fit is cut into two halves, which aren't measured again. A long text
  // therefore gives exactly the 2 lines the warning states.
  options.messageLines = [](const View& view, Vec2 at, const QString& text, NamePlace) {
    const double room = view.area().right() - view.toPixels(at).x();
    return text.size() * 10 <= room ? QStringList{text}
                                    : QStringList{text.left(text.size() / 2), text.mid(text.size() / 2)};
  };
  const QStringList frame = {"Position de Rxy: Xmin: -10, Xmax: 10, Ymax: 5", "   Non dessiné"};
  // At ten pixels a letter, 50 pixels against 1000: the room must lie between the two for both
  // expectations to hold.
  const QString shortText = QStringLiteral("bravo"), longText(100, u'm');
  // A point that exists as the figure opens, and one that does not yet.
  for (const char* point : {"r point de coordonnées (0, 0)", "r point de coordonnées (0/0, 0)"}) {
    SCOPED_TRACE(point);
    // Looks for the literal "(0, 0)", which "(0/0, 0)" doesn't contain.
    const bool exists = QString(point).contains("(0, 0)");
    EXPECT_EQ(
        warningsOf(figureText(frame + QStringList{point}, {"Le point r affiche le message: " + shortText}), options),
        QStringList());
    EXPECT_EQ(
        warningsOf(figureText(frame + QStringList{point}, {"Le point r affiche le message: " + longText}), options),
        QStringList{QStringLiteral("7:32: le message est plus long que %1 quand la figure s'ouvre: il s'écrit "
                                   "sur 2 lignes")
                        .arg(exists ? "la place à côté de son point" : "la largeur de la figure")});
  }
}
