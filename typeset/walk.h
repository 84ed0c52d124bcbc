// One step of a renderer's walk: the construct at position i drawn at the
// box's cursor. Both renderers draw every symbol alike.
#pragma once

#include <QString>

#include "platform/drawing_surface.h"
#include "typeset/markup.h"
#include "typeset/symbols.h"

namespace lv::markup {

// Draws the construct at position i (1 <= i <= length) and returns how many
// characters it consumed. ySave is the line top after the line-break step.
qsizetype drawConstruct(DrawingSurface& B, const symbols::Measures& m, const QString& text, qsizetype i, float ySave,
                        Reader reader);

}  // namespace lv::markup
