/*
 * Reduces four ways of giving a line's ends to absolute points for the subclass's drawLine, which
 * also moves the current point.
 */
#include "platform/drawing_surface.h"

namespace lv {

void DrawingSurface::Line(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Colour> colour) {
  // Only a missing colour falls back to foreColor_; an explicit 0 is kept.
  drawLine(x1, y1, x2, y2, colour.value_or(foreColor_));
}

void DrawingSurface::LineStep(Twips x1, Twips y1, Twips dx, Twips dy, std::optional<Colour> colour) {
  drawLine(x1, y1, static_cast<Twips>(x1 + dx), static_cast<Twips>(y1 + dy), colour.value_or(foreColor_));
}

void DrawingSurface::LineTo(Twips x2, Twips y2, std::optional<Colour> colour) {
  drawLine(currentX_, currentY_, x2, y2, colour.value_or(foreColor_));
}

void DrawingSurface::LineToStep(Twips dx, Twips dy, std::optional<Colour> colour) {
  const Twips x1 = currentX_, y1 = currentY_;
  // From (100, 50), an offset of (30, -20) ends at (130, 30).
  drawLine(x1, y1, static_cast<Twips>(x1 + dx), static_cast<Twips>(y1 + dy), colour.value_or(foreColor_));
}

}  // namespace lv
