// Where a free point belongs, read from the figure's own rules: the places it
// snaps onto. A place is a point the figure's expressions snap it onto within
// a distance ("µ(distance(h, a) < d)", the distance written out or held by a
// number of its own), or the target of a rule that sticks it there from
// within a distance. A place built on the point itself is none: it would
// follow the point.
#pragma once

#include <vector>

#include "geometry/figure.h"

namespace lv::geometry {

struct Place {
  int target = -1;    // the object that marks the place
  Vec2 at;            // where that object is now
  double within = 0;  // the snapping distance, in the frame's units
};

// The places of the point at `point`, each once (with the larger distance
// when two rules name it), in the order the figure's rules name them.
std::vector<Place> placesOf(const Figure& f, int point);

// For each object of the figure, whether it is built on the object at `i`
// (through constructions and expressions), the object itself included.
std::vector<char> builtOn(const Figure& f, int i);

}  // namespace lv::geometry
