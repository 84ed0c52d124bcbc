// The lines of the figure language, one form each, in one table: the phrase
// that both reads and writes the line, its words fixed and its fields in
// braces, named as a line of that form is explained to whoever writes one
// ("Position de {NOM}: Xmin: {a}, Xmax: {b}, Ymax: {c}"). The reader, the
// writer and the parser of the lines sent to the component all go through
// it, so that a line means the same wherever it stands. The operations of
// object lines have their own table (ops.h), and drawing attributes theirs
// (style_text.cpp).
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace lv::geometry {

enum class LineForm : std::uint8_t {
  Title,              // the text's first line
  Version,            // the figure's version number
  ConstructionStart,  // a named construction: its first line,
  ConstructionEnd,    // its last,
  Description,        // what it does,
  Input,              // one of its inputs,
  ConstructionForm,   // the phrase that applies it
  Frame,              // the frame and the window it shows
  Expression,         // an object defined by an expression; sent, an assignment
  Value,              // a free object's value, under its line or sent
  Coordinates,        // a free point's value
  Parameter,          // a free number's or a point on a segment's value
  Command,            // a command bound to no key,
  KeyCommand,         // one bound to a key,
  Repetition,         // a command's body: another command run again and again,
  Reset,              // or free objects put back in place,
  Places,             // and the places they go back to
  Degrees,            // the angle unit
  Radians,
  Stick,           // a sticking rule,
  StickWithin,     // one that holds only from nearer than a distance
  Message,         // a point's message
  BarredOptions,   // the host's options closed to the user
  CommentSection,  // the free text that ends the figure
  End,             // the text's last line
  Comment,         // a comment line
  KeyRun,          // sent: a key's commands run a number of times
  Colour,          // an attribute: a colour by its red, green and blue
};

// A line read by its form: the text of each field, in the phrase's order,
// as it stands in the line.
using FormFields = QStringList;

// The words a line of this form starts with ("Numéro de version: "); empty
// for a form that starts with a field.
QStringView headOf(LineForm form);
// Whether `line` starts as the form does: its head, or for a form that
// starts with a field, the first word followed by the words after that
// field (" commande: ").
bool startsAs(QStringView line, LineForm form);
// Reads `line` as the form: each fixed word where the phrase puts it, a
// field running to the first place the next words stand. A comma followed
// by a blank in the phrase also reads with no blank or several; blanks that
// end the phrase's words may be missing at the end of the line, the field
// after them then empty ("Figure", "Options interdites:"). Nothing when the
// line does not read.
std::optional<FormFields> readForm(LineForm form, const QString& line);
// The line of this form with these fields, in order; the blanks before an
// empty last field are left out ("Figure").
QString writeForm(LineForm form, const QStringList& fields = {});
// The kinds of a construction's input, as its input line names them: a
// point, a number, the name of an object the construction defines.
enum class InputKind : std::uint8_t { Point, Number, Name };
QString wordOf(InputKind kind);
std::optional<InputKind> inputKindOf(QStringView word);
// "point, nombre ou nom", as an error lists them.
QString inputKindWords();

// A line that belongs to the one above it (a value, attributes, places),
// as it is written: after three blanks.
QString indented(const QString& line);
// The fixed words of the phrase, its fields left out, one blank between
// them: what a slip in a line of this form may have changed.
QString fixedWordsOf(LineForm form);
// The phrase with its fields named, as an error tells how to write the line:
// "répéter N fois C toutes les T ms".
QString exampleOf(LineForm form);
// The error of a line that does not read as its form: "WHAT: écrire « … »",
// with the form's example or another one given.
QString howToWrite(const QString& what, LineForm form);
QString howToWrite(const QString& what, const QString& example);

}  // namespace lv::geometry
