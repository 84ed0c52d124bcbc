// The checker: reads a figure file without a window and says either that
// the figure is correct, with its objects counted by kind (and, asked, what
// each object computes, after some keys if need be), or where it is at
// fault, as FILE:LINE:COLUMN: message.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "geometry/figure.h"

namespace lv::player {

struct CheckOptions {
  bool values = false;  // one line per named object: its name, kind and value
  QString keys;         // keys whose commands run, in order, before the values
  // Called when messages are to be measured and no application with fonts
  // is there yet: a checker creates one only for a figure that needs it.
  std::function<void()> needFonts;
};

struct CheckReport {
  bool ok = false;
  QStringList out;     // what a correct figure prints
  QStringList errors;  // one line an error
  // What reads but will not work as meant: FILE:LINE:COLUMN: attention: …
  QStringList warnings;
};

CheckReport checkFigureText(const QString& fileName, const QString& text, const CheckOptions& options = {});
CheckReport checkFigureFile(const QString& path, const CheckOptions& options = {});

// Runs the commands of a key once, as a press of it does, and a repetition
// it starts to its end at once; the figure is evaluated after each run. The
// error, when the key has no command or the work would be too much, says
// which keys the figure has.
QString runKeyToEnd(geometry::Figure& figure, QChar key);

// "12 points, 3 nombres, 1 repère": the objects a figure's lines define, by
// kind, in the order of the kinds.
QString countObjects(const geometry::Figure& f);

// The warnings of a correct figure as lines "FILE:LINE:COLUMN: attention: …",
// its messages measured as the player's window writes them.
QStringList figureWarnings(const QString& fileName, const geometry::Figure& figure,
                           const std::function<void()>& needFonts = {});

// FILE:LINE:COLUMN: message (FILE: message when there is no line), printable.
QString errorLine(const QString& fileName, int line, int column, const QString& message);

}  // namespace lv::player
