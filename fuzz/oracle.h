// What any text must mean when it goes through the figure language, checked
// against what the text says rather than against the engine's own output
// alone: the fuzz target of the language runs every input through it, and
// the test of planted faults proves that it catches a writer or an
// operation gone wrong. Each check gives what it found wrong, in a line, or
// nothing.
#pragma once

#include <QString>
#include <QStringList>

#include "geometry/figure.h"

namespace lv::fuzz {

// Written back and read again, the figure is the same: every object keeps
// its name, kind, operation, style, message and free value, and its value
// within the language's tolerance (once its evaluation has settled); the
// commands, rules and messages stay as they were.
QString roundTripFault(const geometry::Figure& f);

// Every object's value is what its operation makes of the values of its
// inputs, computed here again the plain way: a midpoint halfway, an image
// where the transformation puts it, nothing where an input is missing or
// the operation undefined.
QString computedFault(const geometry::Figure& f);

// The lines sent one by one to a session on the figure (a line of one
// character is that key pressed), on simulated time: an assignment or a
// value carried out gives its object what it says, a line refused changes
// no value, every value stays what its operation makes; at the end, the
// text written back and sent again is taken, and changes no value and no
// line of the text.
QString sessionFault(const geometry::Figure& f, const QStringList& lines);

// The whole of it for one input, as the fuzz target runs it: the input
// read as a figure (its round trip and its values), then sent line by line
// to a session on it, or on a small figure of every kind of object when it
// does not read.
QString inputFault(const QByteArray& input);

}  // namespace lv::fuzz
