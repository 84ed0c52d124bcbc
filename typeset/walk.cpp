/*
 * Joins reading to drawing: readAt names the construct at a position, the switch passes it with
 * its operands to the matching symbol function, and the consumed count goes back to the caller.
 * Between calls, state lives only in the box's cursor, font and colour.
 */
#include "typeset/walk.h"

namespace lv::markup {

qsizetype drawConstruct(DrawingSurface& B, const symbols::Measures& m, const QString& text, qsizetype i, float ySave,
                        Reader reader) {
  const Reading l = readAt(text, i, reader);
  switch (l.construct) {
    case Construct::GreaterOrEqual:
      symbols::greater(B, m, true);
      break;
    case Construct::Greater:
      symbols::greater(B, m, false);
      break;
    case Construct::Subscript:
      symbols::subscript(B, m, ySave, characterAt(text, i + 1));
      break;
    case Construct::Point:
      symbols::point(B, characterAt(text, i + 1));
      break;
    case Construct::Degree:
      symbols::degree(B);
      break;
    case Construct::Parallel:
      symbols::parallel(B);
      break;
    case Construct::Slash:
      B.Print(QStringLiteral("/"));
      break;
    case Construct::Hat:
      // Hat and arc consume only their own sign, so the next call draws n at the cursor they put
      // back.
      symbols::hat(B, m, characterAt(text, i + 1));
      break;
    case Construct::Arc:
      symbols::arc(B, characterAt(text, i + 1));
      break;
    case Construct::LongEquals:
      symbols::longEquals(B);
      break;
    case Construct::Code:
      symbols::code(B, codeLetter(text, i));
      break;
    case Construct::Vector:
      symbols::vector(B, m, vectorName(text, i));
      break;
    case Construct::Ampersand:
      break;
    case Construct::Character:
      B.Print(QString(text.at(i - 1)));
      break;
  }
  // Can carry the caller past the end, as a final "_" does, which ends its loop.
  return l.consumed;
}

}  // namespace lv::markup
