// The table of operations: for each one, the kind of object it builds and
// the French phrase that writes it, with its slots:
//   {p} a point, {pp} two points ("A,B" or "AB"), {pn} a list of points or
//   the name of a polygon, {l} a line: two points or the name of a line or a
//   segment, {self} the object being defined, {e} an expression, {r} a number.
// Reading and writing both go through this one table.
#pragma once

#include <QString>
#include <span>
#include <vector>

#include "geometry/figure.h"

namespace lv::geometry {

// Name: in a construction's form, the name of one more object it defines.
enum class Slot : std::uint8_t { Point, TwoPoints, Points, Self, Expr, Real, Line, Name };

struct PatternItem {
  bool literal = true;
  QString text;             // a literal
  std::vector<Slot> group;  // adjacent slotTexts, read from one piece of text
  std::vector<int> inputs;  // for a construction's form: the input of each slot
};

struct OpInfo {
  Op op;
  Kind kind;
  const char16_t* phrase;
  Type exprType;  // the type its expression must have, if any
};

std::span<const OpInfo> opInfos();

// Cuts a phrase into literals and groups of slotTexts.
std::vector<PatternItem> compilePattern(const QString& phrase);
// A construction's form ("#4 marque l'angle #2#1#3 s'il est droit") as a
// pattern after its leading name input; nothing when malformed. Point inputs
// may be written one after the other; a number input (an expression) and
// any further name input stand alone between words.
bool compileForm(const Construction& m, std::vector<PatternItem>* items, int* nameInput, QString* error);

// Fills a pattern with slot texts, in order.
QString fillPattern(const std::vector<PatternItem>& items, const QStringList& slotTexts);

// Matches `text` against a pattern; gives the text of each group in order,
// and where each begins in `text`.
bool matchPattern(const std::vector<PatternItem>& items, const QString& text, QStringList* groups,
                  std::vector<qsizetype>* starts = nullptr);

}  // namespace lv::geometry
