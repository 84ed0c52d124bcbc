// Figures built around the cost model of the component: each small, legal
// and within every limit, each aimed at one way that what a call is charged
// could part from what it costs (fills priced by their area but costing by
// their edges, corners far outside the view, many or long labels, a
// repetition started many times over in one call, constructions tried and
// applied in chains, long lines refused, deep expressions). A family is a
// generator of figures by one size; the benchmark takes each at the largest
// size the component accepts, so that a new limit or a new price is tried
// by the same families at its own edge.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "geometry/limits.h"
#include "tests/geometry/figures.h"

namespace lv::bench {

// What is timed of a family at its size, through the real widget.
enum class Measure {
  Read,   // the whole text sent to a component with executeligne
  Shown,  // the same, and the first paint of the figure it gives
  Paint,  // the whole widget painted once, through its paint event
  Drag,   // a mouse move of the first point the user may move, and its paint event
  Line,   // the family's line sent with executeligne
};

struct Family {
  const char* name;
  // The figure at size n; and, where the family sends a line, that line.
  std::function<QString(int n)> figure;
  std::function<QString(int n)> line;
  // The sizes tried: the largest one accepted in [lo, hi] is taken.
  int lo = 1, hi = 1;
  std::vector<Measure> measures;
  // A family of refused texts takes the largest size refused for what the
  // family is about rather than for its length.
  bool refused = false;
  // Lines sent once the figure is shown, before anything is timed: what a
  // text cannot hold as it is read (the view is fitted to what it draws).
  std::function<QStringList(int n)> setup = {};
};

namespace families {

using lv::geometry::test::figureText;

inline QStringList freePoint(const QString& name, double x, double y) {
  return {name + QStringLiteral(" point libre"),
          QStringLiteral("   Objet libre %1, coordonnées: %2, %3").arg(name).arg(x, 0, 'g', 12).arg(y, 0, 'g', 12)};
}

inline QString frame10() { return QStringLiteral("Position de R: Xmin: -10, Xmax: 10, Ymax: 10"); }

// A polygon of n corners going round the names given again and again.
inline QString cycling(const QString& name, const QStringList& corners, int n) {
  QStringList out;
  out.reserve(n);
  for (int j = 0; j < n; ++j) out << corners[j % corners.size()];
  return name + QStringLiteral(" polygone ") + out.join(u',');
}

inline QString words(int chars) {
  QString s;
  while (s.size() < chars) s += QStringLiteral("mot ");
  return s.left(chars).trimmed();
}

inline QString sum(int terms) {
  QString s = QStringLiteral("1");
  while (s.size() + 2 <= 2 * terms) s += QStringLiteral("+1");
  return s;
}

// `count` constructions, each applying the one before and holding `body`
// besides; the last one applied `applied` times.
inline QString chainOfConstructions(int count, const QString& body, int applied) {
  QStringList lines{QStringLiteral("Figure"), QString()};
  for (int i = 0; i < count; ++i) {
    lines << QStringLiteral("Début de [C%1]").arg(i) << QStringLiteral("Entrée P: point")
          << QStringLiteral("Entrée m: nom") << QStringLiteral("Forme: #2 c%1 de #1").arg(i);
    if (!body.isEmpty()) lines << body;
    lines << (i == 0 ? QStringLiteral("m = P + (1, 0)") : QStringLiteral("m c%1 de P").arg(i - 1));
    lines << QStringLiteral("Fin de [C%1]").arg(i);
  }
  lines << QString() << freePoint("A", 0, 0);
  for (int j = 0; j < applied; ++j) lines << QStringLiteral("B%1 c%2 de A").arg(j).arg(count - 1);
  lines << QString() << QStringLiteral("Fin de la figure");
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace families

// The families, each with what is timed of it.
inline std::vector<Family> costModelFamilies() {
  using namespace families;
  using geometry::kMaxObjects;
  using geometry::kMaxPassCost;
  using M = Measure;
  std::vector<Family> out;

  // One triangle written as one filled polygon of n corners, A, B, C, A…
  out.push_back({"ManyCorners",
                 [](int n) {
                   QStringList o{frame10()};
                   o << freePoint("A", -10, -10) << freePoint("B", 10, -10) << freePoint("C", 0, 10);
                   o << cycling("q", {"A", "B", "C"}, n) << QStringLiteral("   Bleu, plein");
                   return figureText(o);
                 },
                 {},
                 3,
                 8192,
                 {M::Paint, M::Drag}});

  // As many thin polygons of 4,000 corners as the figure may hold.
  out.push_back(
      {"ThinPolygons",
       [](int n) {
         QStringList o{frame10()};
         o << freePoint("A", -10, -10) << freePoint("B", 10, 10) << freePoint("C", 10, 9.9);
         for (int j = 0; j < n; ++j)
           o << cycling(QStringLiteral("q%1").arg(j), {"A", "B", "C"}, 4000) << QStringLiteral("   Vert, plein");
         return figureText(o);
       },
       {},
       1,
       1000,
       {M::Read, M::Shown, M::Paint, M::Drag}});

  // A polygon that winds round its centre n / 5 times, as a five-pointed star.
  out.push_back({"WoundPolygon",
                 [](int n) {
                   QStringList o{frame10()};
                   const char* names[] = {"A", "B", "C", "D", "E"};
                   for (int j = 0; j < 5; ++j) {
                     const double a = 2 * 3.14159265358979 * j / 5;
                     o << freePoint(names[j], 9 * std::cos(a), 9 * std::sin(a));
                   }
                   o << cycling("q", {"A", "C", "E", "B", "D"}, n) << QStringLiteral("   Rouge, plein");
                   return figureText(o);
                 },
                 {},
                 3,
                 8192,
                 {M::Paint, M::Drag}});

  // One filled triangle in a frame of ±10, whose corners are then sent n
  // million units out: its edges cross the view, its area is mostly far off.
  Family far{"FarCorners",
             [](int) {
               QStringList o{frame10(), QStringLiteral("   Non dessiné")};
               o << freePoint("A", -9, -9) << freePoint("B", 9, -9) << freePoint("C", 0, 9) << freePoint("D", 0, 0);
               o << QStringLiteral("q polygone ABC") << QStringLiteral("   Bleu, plein");
               return figureText(o);
             },
             {},
             1,
             4000,
             {M::Paint}};
  far.setup = [](int n) {
    const QString v = QString::number(n * 1e6, 'f', 0);
    return QStringList{QStringLiteral("   Objet libre A, coordonnées: -%1, -%1").arg(v),
                       QStringLiteral("   Objet libre B, coordonnées: %1, -%1").arg(v),
                       QStringLiteral("   Objet libre C, coordonnées: 0, %1").arg(v)};
  };
  out.push_back(far);

  // As many such triangles as the figure may hold, at the farthest.
  Family farMany{"ManyFarTriangles",
                 [](int n) {
                   QStringList o{frame10(), QStringLiteral("   Non dessiné")};
                   o << freePoint("A", -9, -9) << freePoint("B", 9, -9) << freePoint("C", 0, 9) << freePoint("D", 0, 0);
                   for (int j = 0; j < n; ++j)
                     o << QStringLiteral("q%1 polygone ABC").arg(j) << QStringLiteral("   plein");
                   return figureText(o);
                 },
                 {},
                 1,
                 20000,
                 {M::Paint}};
  farMany.setup = [](int) {
    return QStringList{QStringLiteral("   Objet libre A, coordonnées: -1000000000, -1000000000"),
                       QStringLiteral("   Objet libre B, coordonnées: 1000000000, -1000000000"),
                       QStringLiteral("   Objet libre C, coordonnées: 0, 1000000000")};
  };
  out.push_back(farMany);

  // n points, each showing a message of 990 characters.
  out.push_back({"LongMessages",
                 [](int n) {
                   QStringList o, after;
                   const QString m = words(990);
                   for (int j = 0; j < n; ++j) {
                     o << freePoint(QStringLiteral("P%1").arg(j), (j % 40) - 20, (j / 40) - 12);
                     after << QStringLiteral("Le point P%1 affiche le message: %2").arg(j).arg(m);
                   }
                   return figureText(o, after);
                 },
                 {},
                 1,
                 1000,
                 {M::Read, M::Shown, M::Paint, M::Drag}});

  // n points, each showing the longest message a line holds.
  out.push_back({"LongestMessages",
                 [](int n) {
                   QStringList o, after;
                   const QString m = words(8150);
                   for (int j = 0; j < n; ++j) {
                     o << freePoint(QStringLiteral("P%1").arg(j), (j % 10) - 5, (j / 10) - 5);
                     after << QStringLiteral("Le point P%1 affiche le message: %2").arg(j).arg(m);
                   }
                   return figureText(o, after);
                 },
                 {},
                 1,
                 1000,
                 {M::Paint, M::Drag}});

  // n free points with their names, spread over the figure.
  out.push_back({"NamedPoints",
                 [](int n) {
                   QStringList o;
                   for (int j = 0; j < n; ++j) o << freePoint(QStringLiteral("P%1").arg(j), j % 100, j / 100);
                   return figureText(o);
                 },
                 {},
                 1,
                 20000,
                 {M::Read, M::Shown, M::Paint, M::Drag}});

  // n free points with names of the longest length.
  out.push_back({"LongNames",
                 [](int n) {
                   QStringList o;
                   for (int j = 0; j < n; ++j)
                     o << freePoint(QStringLiteral("P%1_").arg(j).leftJustified(64, u'x'), j % 80, j / 80);
                   return figureText(o);
                 },
                 {},
                 1,
                 20000,
                 {M::Read, M::Shown, M::Paint, M::Drag}});

  // A chain through every kind of object, each step built on the one before
  // and named: dragging its first point moves all of it.
  out.push_back({"EveryKindChain",
                 [](int n) {
                   QStringList o;
                   o << freePoint("A0", 0, 0) << freePoint("B0", 1, 0);
                   for (int j = 0; j < n; ++j) {
                     const QString a = QStringLiteral("A%1").arg(j), b = QStringLiteral("B%1").arg(j);
                     const QString s = QString::number(j);
                     o << "M" + s + " milieu de [" + a + "," + b + "]"
                       << "R" + s + " image de " + b + " par la rotation de centre " + a + " et d'angle 60"
                       << "d" + s + " droite (" + a + "," + "R" + s + ")"
                       << "S" + s + " symétrique de M" + s + " par rapport à la droite (d" + s + ")"
                       << "g" + s + " segment [" + b + ",S" + s + "]"
                       << "q" + s + " polygone " + a + "," + b + ",R" + s << "   Couleur (200,220,255), plein"
                       << "t" + s + " polygone q" + s + " translaté de (0.5, 0.25)"
                       << "A" + QString::number(j + 1) + " = R" + s + " + (0.01, 0)"
                       << "B" + QString::number(j + 1) + " = S" + s + " + (0.01, 0)";
                   }
                   return figureText(o);
                 },
                 {},
                 1,
                 5000,
                 {M::Read, M::Shown, M::Paint, M::Drag}});

  // Every command of key K starts a repetition of one command; the key's
  // commands run n times over by one line.
  out.push_back(
      {"RestartedRepetitions",
       [](int) {
         QStringList o{QStringLiteral("n = 0")}, after{QStringLiteral("C0 commande: n = n + 1")};
         for (int j = 1; j < 1000; ++j)
           after << QStringLiteral("R%1 commande de la touche K: répéter 1 fois C0 toutes les 20 ms").arg(j);
         return figureText(o, after);
       },
       [](int n) { return QStringLiteral("Exécuter %1 fois la ou les commandes associées à la touche K").arg(n); },
       1,
       10000,
       {M::Line}});

  // n constructions, each applying the one before; the last applied once.
  out.push_back(
      {"ChainedConstructions", [](int n) { return chainOfConstructions(n, {}, 1); }, {}, 1, 1000, {M::Read, M::Shown}});

  // The deepest chain of fifty constructions, applied n times.
  out.push_back({"ChainedConstructionsApplied",
                 [](int n) { return chainOfConstructions(50, {}, n); },
                 {},
                 1,
                 20000,
                 {M::Read, M::Shown, M::Drag}});

  // Fifty constructions, each applying the one before, whose bodies hold a
  // sum of n terms each: the trial of the last one reads all the sums
  // below it.
  out.push_back({"ChainedHeavyConstructions",
                 [](int n) { return chainOfConstructions(50, QStringLiteral("h = ") + sum(n), 1); },
                 {},
                 1,
                 4000,
                 {M::Read, M::Shown}});

  // The same chain with a comment line of n characters in each body, read
  // again at each trial and each application.
  out.push_back({"ChainedLongBodies",
                 [](int n) { return chainOfConstructions(50, QStringLiteral("// ") + words(n), 1); },
                 {},
                 1,
                 8180,
                 {M::Read, M::Shown}});

  // Fifty constructions of n number inputs each, each applying the one
  // before with a sum of all its inputs for each of them.
  out.push_back({"ChainedNumberInputs",
                 [](int n) {
                   QStringList lines{QStringLiteral("Figure"), QString()};
                   QStringList form, inputs;
                   for (int i = 1; i <= n; ++i) {
                     form << QStringLiteral("#%1").arg(i);
                     inputs << QStringLiteral("x%1").arg(i);
                   }
                   const QString all = inputs.join(u'+');
                   QStringList passed;
                   for (int i = 0; i < n; ++i) passed << all;
                   for (int k = 0; k < 50; ++k) {
                     lines << QStringLiteral("Début de [S%1]").arg(k);
                     for (const QString& x : inputs) lines << QStringLiteral("Entrée %1: nombre").arg(x);
                     lines << QStringLiteral("Entrée s: nom")
                           << QStringLiteral("Forme: #%1 s%2 de ").arg(n + 1).arg(k) +
                                  form.join(QStringLiteral(" puis "));
                     lines << (k == 0 ? QStringLiteral("s = ") + all
                                      : QStringLiteral("s s%1 de ").arg(k - 1) + passed.join(QStringLiteral(" puis ")));
                     lines << QStringLiteral("Fin de [S%1]").arg(k);
                   }
                   QStringList given;
                   for (int i = 1; i <= n; ++i) given << QString::number(i);
                   lines << QString() << QStringLiteral("t s49 de ") + given.join(QStringLiteral(" puis "));
                   lines << QString() << QStringLiteral("Fin de la figure");
                   return lines.join(QStringLiteral("\r\n"));
                 },
                 {},
                 1,
                 63,
                 {M::Read, M::Shown}});

  // One construction of n number inputs, applied once.
  out.push_back({"ConstructionInputs",
                 [](int n) {
                   QStringList lines{QStringLiteral("Figure"), QString(), QStringLiteral("Début de [Somme]")};
                   QStringList form, sum, given;
                   for (int i = 1; i <= n; ++i) {
                     lines << QStringLiteral("Entrée x%1: nombre").arg(i);
                     form << QStringLiteral("#%1").arg(i);
                     sum << QStringLiteral("x%1").arg(i);
                     given << QString::number(i);
                   }
                   lines << QStringLiteral("Entrée s: nom")
                         << QStringLiteral("Forme: #%1 somme de ").arg(n + 1) + form.join(QStringLiteral(" puis "))
                         << QStringLiteral("s = ") + sum.join(u'+') << QStringLiteral("Fin de [Somme]") << QString();
                   lines << QStringLiteral("t somme de ") + given.join(QStringLiteral(" puis "));
                   lines << QString() << QStringLiteral("Fin de la figure");
                   return lines.join(QStringLiteral("\r\n"));
                 },
                 {},
                 1,
                 1000,
                 {M::Read, M::Shown}});

  // A text refused on every line: sums of n characters, each too long an
  // expression from its middle on.
  Family sums{"LongRefusedSums",
              [](int n) {
                QStringList o;
                QString sum = QStringLiteral("1");
                while (sum.size() + 2 <= n) sum += QStringLiteral("+1");
                for (int j = 0; j < 20; ++j) o << QStringLiteral("x%1 = ").arg(j) + sum;
                return figureText(o);
              },
              {},
              1,
              8192,
              {M::Read, M::Shown}};
  sums.refused = true;
  out.push_back(sums);

  // Expressions nested n levels deep on a point, as many as a pass may
  // evaluate.
  out.push_back({"DeepNesting",
                 [](int n) {
                   QStringList o = freePoint("A", 1, 1);
                   const QString open = QStringLiteral("abs(").repeated(n - 1),
                                 close = QStringLiteral(")").repeated(n - 1);
                   // Each costs its n + 1 terms and itself.
                   const int count = std::min<int>(kMaxObjects - 1, static_cast<int>((kMaxPassCost - 10) / (n + 3)));
                   for (int j = 0; j < count; ++j) o << QStringLiteral("x%1 = ").arg(j) + open + "x(A)" + close;
                   return figureText(o);
                 },
                 {},
                 1,
                 1000,
                 {M::Read, M::Shown, M::Drag}});

  return out;
}

}  // namespace lv::bench
