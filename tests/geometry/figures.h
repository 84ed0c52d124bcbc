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
