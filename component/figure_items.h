// What a screen reader finds in a figure, read from the figure itself by
// general rules: the points the user may move, in the order of the figure
// text, each named and placed; the messages shown; the free numbers.
//
// A point whose name is shown is "point" and its name. A point drawn without
// a name that carries exactly one filled polygon is that polygon's handle:
// "pièce" with the polygon's colour and shape ("pièce jaune (carré)"); its
// description says whether the piece lies in a place (snapped there).
#pragma once

#include <QString>
#include <vector>

#include "geometry/figure.h"

namespace lv::component {

struct FigureItem {
  enum class Kind : unsigned char { Point, Message, Number };
  Kind kind = Kind::Point;
  int node = -1;
  QString name;
  QString description;
  int piece = -1;        // the polygon a handle carries, or -1
  bool inPlace = false;  // that polygon lies in a place
  friend bool operator==(const FigureItem&, const FigureItem&) = default;
};

// `points` are the movable points, in order.
std::vector<FigureItem> describeFigure(const geometry::Figure& f, const std::vector<int>& points);

// Whether a message is shown: its point exists and is drawn with its name.
bool messageShown(const geometry::Figure& f, int node);

}  // namespace lv::component
