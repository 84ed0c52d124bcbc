// A figure told in French words, for a screen reader: the colour and the
// shape of what is drawn, numbers as they are said, which filled polygons
// a movable point carries, and whether a polygon is held where it lies.
#pragma once

#include <QString>
#include <span>
#include <utility>
#include <vector>

#include "geometry/figure.h"

namespace lv::geometry {

// A colour's French name, agreeing with a feminine noun when asked:
// "verte", "bleue", but "jaune", "vert pâle", "bleu foncé".
QString colourName(Rgb c, bool feminine = false);

// The name of a polygon's shape from its corners: "triangle rectangle",
// "carré", "losange", "quadrilatère", "pentagone"…
QString shapeName(std::span<const Vec2> corners);

// A number as it is read in French: a decimal comma, at most `decimals`
// decimals, no trailing zeros ("-3,3", "0", "4,92").
QString spokenNumber(double v, int decimals = 2);

// The filled polygons drawn whose corners depend on the object at `i`,
// through their constructions and expressions, in the order of the figure.
std::vector<int> filledPolygonsMovedBy(const Figure& f, int i);

// The polygon drawn that holds `at`, named by its corners ("ABCD"): a
// polygon of points whose names are shown, not built on the object at
// `point`; the smallest when several hold it; empty when none does.
QString regionName(const Figure& f, Vec2 at, int point = -1);

// For each (point, polygon) pair: whether the polygon stays where it is when
// the point moves a little, as a piece does once it has snapped into a
// place; or whether the point lies on the target of a rule that sticks it
// there from within a distance (it snaps back from a small move). Other
// sticking rules are left out: they hold points, not pieces.
std::vector<bool> heldInPlace(const Figure& f, std::span<const std::pair<int, int>> pointAndPolygon);

}  // namespace lv::geometry
