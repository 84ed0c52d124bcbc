// Why a line of figure language is at fault, and where: shared by the
// reader of whole texts and the parser of the lines sent one at a time, so
// that a line says the same error at the same column wherever it stands.
#pragma once

#include <QString>

namespace lv::geometry {

// A line's first fault. `at` is the text at fault, found again in the line
// for its column (empty: the line's first word); `line` is set when the
// fault lies on another line than the one read (a free object's own line, a
// line in a construction's body).
struct Fault {
  QString message;
  QString at = {};
  int line = 0;
  bool atEnd = false;  // the line ends too soon
  bool last = false;   // `at` is the line's end: its last place
  // The name the fault says is unknown, if any (where it is defined may be
  // said with it); and whether the fault follows from one said already.
  QString unknown = {};
  bool said = false;
};

// A text quoted in an error: its start is enough to know it again.
QString excerpt(const QString& text);

// The column of a fault in its line, counted from 1: where the text at fault
// stands as a whole word after the line's first word (its last place for an
// expression, which ends its line), or else the line's first word.
int columnOf(const QString& raw, const Fault& f);

// An expression that did not read: its error at its place in `text` (an
// index into it, or -1 at its end); expressions end their lines.
Fault expressionFault(const QString& text, const QString& why, qsizetype at);

}  // namespace lv::geometry
