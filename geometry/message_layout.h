// How a point's message is laid out beside it: written where its name would
// go and wrapped at blanks to the room the drawing area leaves on the side
// it runs to, each line placed as a one-line message is (see the painter),
// so that the message keeps its anchor.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "geometry/figure.h"
#include "geometry/view.h"

namespace lv::geometry {

// The width in pixels a message written from `at` has, `gap` pixels off
// its point, up to as far from the edge of the view's area it runs to: the
// right for a place on the right, the left for one on the left, the nearer
// for one above or below, whose lines are centred. Never less than a quarter of the
// area: a message whose point lies on an edge runs past it rather than
// standing one word a line.
double messageRoom(const View& view, Vec2 at, NamePlace place, double gap);

// The text cut at blanks into lines no wider than `room` as `width`
// measures them, each as long as it may be; a word wider than the room
// stands on a line of its own. A text that fits is one line, as written.
// A line is measured as its words and the blanks between them, each once:
// the work grows with the text, not with the square of a line's length.
QStringList wrapWords(const QString& text, double room, const std::function<double(const QString&)>& width);

}  // namespace lv::geometry
