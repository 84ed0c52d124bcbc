#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <optional>

namespace lv {

// The glyphs drawText draws for text in font, shaped once on a single line,
// positioned from the baseline at x = 0: for a text of printable
// left-to-right characters only. Any other text (right-to-left, control
// characters, a line that does not hold it all) gives nothing and is left to
// drawText.
std::optional<QList<QGlyphRun>> plainGlyphRuns(const QString& text, const QFont& font);

}  // namespace lv
