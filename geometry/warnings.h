// What a figure that reads may still do otherwise than its author meant:
// told as warnings, at a line and a column, never refused. A message that
// never shows (its point is not drawn, or has no place for its name), a
// message wider than the figure as it opens, a sticking rule that holds a
// point to itself or chases a target that flees it, a free point that
// nothing can move and nobody sees, an object defined and never used nor
// drawn.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "geometry/figure.h"
#include "geometry/view.h"

namespace lv::geometry {

struct Warning {
  int line = 0;
  int column = 1;
  QString message;
};

struct WarningOptions {
  // The lines a message is written on in a view (as the component writes
  // it); without it, messages are not measured.
  std::function<QStringList(const View& view, Vec2 at, const QString& text, NamePlace place)> messageLines;
  // The drawing area the figure opens in, three wide by two high.
  QRectF area{0, 0, 810, 540};
};

// The warnings of a figure as it was read (its values at creation), in the
// order of their lines.
std::vector<Warning> figureWarnings(const Figure& figure, const WarningOptions& options = {});

}  // namespace lv::geometry
