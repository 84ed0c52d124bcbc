// What a screen reader finds in a figure, read from the figure itself by
// general rules: the points drawn, in the order of the figure text (those
// the user may move, and those whose name is shown), each named and
// placed; the messages shown; the free numbers.
//
// A point whose name is shown is "point" and its name. A point drawn without
// a name that carries exactly one filled polygon is that polygon's handle:
// "pièce" with the polygon's colour and shape ("pièce jaune (carré)").
//
// A movable point that has places (geometry/places.h) says how far the
// nearest is and which way, "à 2,35 de sa place, vers la droite et vers le
// bas", then "à sa place" once it lies there; with several places, each is
// said, nearest first, with the polygon that holds it ("de sa place dans
// ABCD"), and the one it lies in ("à sa place dans ABCD"). Any other point says where it is ("abscisse 1, ordonnée 2");
// a piece whose places are not found says whether it lies in one.
#pragma once

#include <QString>
#include <vector>

#include "geometry/figure.h"
#include "geometry/places.h"

namespace lv::component {

struct FigureItem {
  // Point: one the user moves; NamedPoint: one only named and placed;
  // Announcement: what the canvas last said of the point the keys move
  // (canvas.h), its node a number of its own for each thing said.
  enum class Kind : unsigned char { Point, NamedPoint, Message, Number, Announcement };
  Kind kind = Kind::Point;
  int node = -1;
  QString name;
  QString description;
  int piece = -1;        // the polygon a handle carries, or -1
  bool inPlace = false;  // that polygon, or the point, lies in a place
  friend bool operator==(const FigureItem&, const FigureItem&) = default;
};

// `points` are the movable points, in order.
std::vector<FigureItem> describeFigure(const geometry::Figure& f, const std::vector<int>& points);

// What is said of a point with places at `at`: how far each place is and
// which way, nearest first, or that it lies in one.
QString placesPhrase(const geometry::Figure& f, int point, geometry::Vec2 at,
                     const std::vector<geometry::Place>& places, bool inPlace);

// Whether a message is shown: its point exists and is drawn with its name.
bool messageShown(const geometry::Figure& f, int node);

}  // namespace lv::component
