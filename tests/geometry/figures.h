// Small figures for the tests, written in the figure language.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "geometry/figure.h"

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
