// The checker: reads a figure file without a window and says either that
// the figure is correct, with its objects counted by kind, or where it is at
// fault, as FILE:LINE:COLUMN: message.
#pragma once

#include <QString>
#include <QStringList>

#include "geometry/figure.h"

namespace lv::player {

struct CheckReport {
  bool ok = false;
  QStringList out;     // what a correct figure prints
  QStringList errors;  // one line an error
};

CheckReport checkFigureText(const QString& fileName, const QString& text);
CheckReport checkFigureFile(const QString& path);

// "12 points, 3 nombres, 1 repère": the objects a figure's lines define, by
// kind, in the order of the kinds.
QString countObjects(const geometry::Figure& f);

// FILE:LINE:COLUMN: message (FILE: message when there is no line), printable.
QString errorLine(const QString& fileName, int line, int column, const QString& message);

}  // namespace lv::player
