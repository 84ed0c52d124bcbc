// The value a free object takes from the line that gives it, under the
// object's line in a figure text or sent alone: the same checks, the same
// errors.
#pragma once

#include <QString>
#include <optional>

#include "geometry/faults.h"
#include "geometry/figure.h"

namespace lv::geometry {

struct FreeValue {
  Vec2 place;        // a free point's
  double param = 0;  // a free number's or a point on a segment's, within its bounds
};

// The value that `text` ("coordonnées: x, y" or "paramètre: v") gives the
// object `nd`; nothing, with its fault, when it does not fit the object.
std::optional<FreeValue> readFreeValue(const Node& nd, const QString& text, Fault* fault);

// The value line of the object, as an error tells how to write it:
// "Objet libre n, paramètre: v".
QString valueLineExample(const Node& nd);

}  // namespace lv::geometry
