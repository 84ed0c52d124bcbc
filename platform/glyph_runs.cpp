/*
 * Lays a text out on one unwrapped line and returns its shaped glyphs, or nothing when the text
 * does not qualify.
 */
#include "platform/glyph_runs.h"

#include <QPointF>
#include <QTextLayout>
#include <QTextOption>

namespace lv {

std::optional<QList<QGlyphRun>> plainGlyphRuns(const QString& text, const QFont& font) {
  // Hebrew starts at U+0590; the cut also refuses everything above it, surrogate halves included.
  for (QChar c : text)
    if (c.unicode() >= 0x0590 || !c.isPrint()) return std::nullopt;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return std::nullopt;
  }
  line.setLineWidth(1e9);
  // Raised by its own ascent, the line has its baseline at y = 0.
  line.setPosition(QPointF(0, -line.ascent()));
  layout.endLayout();
  if (line.textLength() != text.size()) return std::nullopt;
  return layout.glyphRuns();
}

}  // namespace lv
