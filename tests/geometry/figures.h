// Small figures for the tests, written in the figure language.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

#include "geometry/figure.h"
#include "geometry/view.h"

namespace lv::geometry {
inline void PrintTo(const WorldRect& w, std::ostream* os) {
  *os << "x " << w.xmin << " to " << w.xmax << ", y " << w.ymin << " to " << w.ymax;
}
}  // namespace lv::geometry

namespace lv::geometry::test {

// A whole figure around some object lines (and other sections after them).
inline QString figureText(const QStringList& objects, const QStringList& after = {}) {
  QStringList lines{QStringLiteral("Figure Essai"), QString()};
  lines << objects << QString();
  if (!after.isEmpty()) lines << after << QString();
  lines << QStringLiteral("Fin de la figure");
  return lines.join(QStringLiteral("\r\n"));
}

inline std::optional<Figure> readObjects(const QStringList& objects, const QStringList& after = {},
                                         QString* error = nullptr) {
  return Figure::read(figureText(objects, after), error);
}

}  // namespace lv::geometry::test

namespace lv::geometry::test {

// Heavy figures, for the limits: n numbers each defined from the one before,
// with `commands` commands on the key K that add one to the first.
inline QString chainedNumbers(int n, int commands) {
  QStringList objects{QStringLiteral("n0 = 1")};
  for (int i = 1; i < n; ++i) objects << QStringLiteral("n%1 = n%2 + 1").arg(i).arg(i - 1);
  QStringList after;
  for (int j = 0; j < commands; ++j) after << QStringLiteral("c%1 commande de la touche K: n0 = n0 + 1").arg(j);
  return figureText(objects, after);
}

// n commands bound to no key, each adding one to x.
inline QString manyCommands(int n) {
  QStringList after;
  for (int j = 0; j < n; ++j) after << QStringLiteral("c%1 commande: x = x + 1").arg(j);
  return figureText({QStringLiteral("x = 0")}, after);
}

// n filled triangles as large as the figure, on three free points.
inline QString filledTriangles(int n) {
  QStringList objects{QStringLiteral("A point libre"), QStringLiteral("   Objet libre A, coordonnées: -10, -10"),
                      QStringLiteral("B point libre"), QStringLiteral("   Objet libre B, coordonnées: 10, -10"),
                      QStringLiteral("C point libre"), QStringLiteral("   Objet libre C, coordonnées: 0, 10")};
  for (int j = 0; j < n; ++j) objects << QStringLiteral("q%1 polygone ABC").arg(j) << QStringLiteral("   Bleu, plein");
  return figureText(objects);
}

// n free points with their names, spread over the figure.
inline QString namedPoints(int n) {
  QStringList objects;
  for (int j = 0; j < n; ++j)
    objects << QStringLiteral("P%1 point libre").arg(j)
            << QStringLiteral("   Objet libre P%1, coordonnées: %2, %3").arg(j).arg(j % 100).arg(j / 100);
  return figureText(objects);
}

}  // namespace lv::geometry::test

namespace lv::geometry::test {

// n segments across the whole figure, and one outline of n corners going
// back and forth across it.
inline QString crossingSegments(int n) {
  QStringList objects{QStringLiteral("A point libre"), QStringLiteral("   Objet libre A, coordonnées: -10, -10"),
                      QStringLiteral("B point libre"), QStringLiteral("   Objet libre B, coordonnées: 10, 10")};
  for (int j = 0; j < n; ++j) objects << QStringLiteral("s%1 segment [AB]").arg(j);
  return figureText(objects);
}

inline QString zigzagOutline(int n) {
  QStringList objects{QStringLiteral("A point libre"), QStringLiteral("   Objet libre A, coordonnées: -10, -10"),
                      QStringLiteral("B point libre"), QStringLiteral("   Objet libre B, coordonnées: 10, 10")};
  QStringList corners;
  for (int j = 0; j < n; ++j) corners << (j % 2 ? QStringLiteral("A") : QStringLiteral("B"));
  objects << QStringLiteral("z polygone ") + corners.join(u',');
  return figureText(objects);
}

}  // namespace lv::geometry::test
