// What the two programs answer on their command line before any window (and
// so with no display): their version and licence, and their usage.
#pragma once

#include <QString>

namespace lv {

// The version of this build, as the project numbers it ("1.0").
QString programVersion();

// "PROGRAM VERSION", then the licence's notice, in French, each line ended.
QString versionNotice(const QString& program);

// Writes a text on the standard output. Returns the exit status that says
// whether it got there: 0, or 1 when the output could not be written (a full
// disk, a closed pipe), so that a script sees the failure.
int writeOut(const QString& text);

}  // namespace lv
