// The figure as a screen reader finds it: the canvas with one child for
// each item of figure_items.h, and what the canvas tells the reader when
// they change.
#pragma once

#include <QAccessible>
#include <vector>

#include "component/figure_items.h"

namespace lv::component {

// Known here by name only: the canvas includes this header, and the two
// headers do not include each other.
class Canvas;

// Once: the canvas and its items get their accessible interfaces.
void installCanvasAccessibility();

// What to tell a screen reader when the items go from `before` to `now`: an
// item that came is created and shown (a message then appears as a
// notification, which a reader speaks), one that went is hidden and gone,
// a new name or description is told as such.
struct Told {
  FigureItem::Kind kind;
  int node;
  QAccessible::Event event;
  friend bool operator==(const Told&, const Told&) = default;
};
std::vector<Told> changesToTell(const std::vector<FigureItem>& before, const std::vector<FigureItem>& now);
void tellChanges(Canvas& canvas, const std::vector<FigureItem>& before, const std::vector<FigureItem>& now);

// The keyboard's point became the focus within the figure (told once the
// widget's own focus has been told).
void tellFocus(Canvas& canvas, int point);

}  // namespace lv::component
