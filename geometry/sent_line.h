// A line sent to the component on its own, read by the engine into what it
// asks: a whole figure text, an assignment, a free object's value, a run of a
// key's commands, nothing, or an error at its column. It is read with the
// forms of line_forms.h, as the same line is read inside a figure text, and
// says the same error there.
#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "geometry/expression.h"
#include "geometry/figure.h"
#include "geometry/free_value.h"

namespace lv::geometry {

struct SentLine {
  enum class Kind : std::uint8_t {
    Nothing,     // an empty line or a comment line
    WholeText,   // `figure`, read from a whole text
    Assignment,  // `object` takes `expression`, or a free number `number`
    Value,       // `object`, a free object, takes `value`
    KeyRun,      // the commands of `key` run `times` times over
    Error,       // `error`: its line (0 for a line sent alone), column and message
  };
  Kind kind = Kind::Nothing;
  std::optional<Figure> figure;
  int object = -1;
  std::optional<Expression> expression;
  double number = 0;
  FreeValue value;
  QChar key;
  int times = 0;
  ReadError error;
};

// Reads `line` as sent to a component showing `figure`, and checks it
// against that figure: a name it gives must be the figure's, a value must
// fit its object, a key must have commands whose runs stay within the
// limits of limits.h.
SentLine parseSentLine(const Figure& figure, const QString& line);

// "Exécuter N fois la ou les commandes associées à la touche X", read:
// nothing, with its fault, when it does not read. Inside a figure text the
// line is refused (it is sent, not written), after the same faults.
struct KeyRun {
  QChar key;
  int times = 0;
};
std::optional<KeyRun> readKeyRun(const QString& line, Fault* fault);

// Why a key's commands may not run `times` times over on the figure (none
// bound to it, or more work than one call may spend); empty when they may.
QString keyRunRefusal(const Figure& figure, QChar key, int times);

// Carries out an assignment or a value read by parseSentLine from this
// figure; the other kinds are the host's. Does not evaluate.
void applySentLine(Figure& figure, const SentLine& line);

}  // namespace lv::geometry
