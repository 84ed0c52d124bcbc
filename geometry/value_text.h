// What an object of a figure computes, written as the language writes
// values: a point or a vector "(1.5, -2)", a number "147", a line or a
// segment by its two points, a polygon by its corners, the frame by the
// window it shows. For a teacher who checks a figure's numbers by eye (the
// player's --values and its list of values).
#pragma once

#include <QString>
#include <optional>

#include "geometry/figure.h"

namespace lv::geometry {

// The word of the language for a kind of object: "point", "nombre",
// "vecteur", "droite", "segment", "polygone", "repère".
QString kindWord(Kind kind);

// The current value of object `i`; nothing when it does not exist.
std::optional<QString> valueText(const Figure& figure, int i);

// "NAME KIND = VALUE", or "NAME KIND n'existe pas".
QString valueLine(const Figure& figure, int i);

}  // namespace lv::geometry
