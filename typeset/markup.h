// The markup of the window's French texts, read construct by construct.
//
// A text is a string of 16-bit characters, its positions counted from 1; a
// character asked for past the end is the empty string. At each position the
// renderers read the construct that begins there and go on past the
// characters it consumes.
#pragma once

#include <QString>

namespace lv::markup {

// Which renderer reads: the construction box reads the "$" codes and "&",
// the observation box prints them as ordinary characters.
enum class Reader { Construction, Observation };

enum class Construct {
  GreaterOrEqual,  // ">="
  Greater,         // ">" not followed by "="
  Subscript,       // "_" and the character after it, as a subscript
  Point,           // "." printed "," before a digit
  Degree,          // "°", moved right
  Parallel,        // "//"
  Slash,           // "/" alone
  Hat,             // "^": a hat over the next character, which stays
  Arc,             // "~": an arc over the next character, which stays
  LongEquals,      // "="
  Code,            // "$" and one more character (construction box)
  Vector,          // "$" "F", a name, one more character (construction box)
  Ampersand,       // "&": nothing shown (construction box)
  Character,       // anything else, printed as it is
};

struct Reading {
  Construct construct;
  qsizetype consumed;  // how many characters the walk moves on
};

// The character at position i (from 1), or the empty string outside the text.
QString characterAt(const QString& text, qsizetype i);

// The construct that begins at position i (1 <= i <= length).
Reading readAt(const QString& text, qsizetype i, Reader reader);

// The letter of the code "$" at position i, upper-cased: empty when "$" ends
// the text.
QString codeLetter(const QString& text, qsizetype i);

// The name under the vector arrow of "$F" at position i: the two characters
// after "F", or only the first of them when the second is "$".
QString vectorName(const QString& text, qsizetype i);

// The word at position i, as the line breaking measures it: a single space
// when the character there is a space; otherwise the characters up to, not
// including, the next space, or to the end of the text. A carriage return
// does not end a word.
QString wordAt(const QString& text, qsizetype i);

// A word without its codes: every "$" goes, with the character after it.
QString withoutCodes(const QString& word);

}  // namespace lv::markup
