/*
 * Turns a figure into the flat list of items a reader finds. A first pass over the nodes collects
 * the points, their places and the pieces they carry; a second one, once all pieces have been
 * tested together, fills in where each point lies. Messages and free numbers follow. The passes
 * are tied by order alone: places runs parallel to the items, and the test results follow the
 * order of the handles.
 */
#include "component/figure_items.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "geometry/description.h"

namespace lv::component {

using namespace geometry;

// An index outside the figure gives false, so callers need not check it.
bool messageShown(const Figure& f, int i) {
  if (i < 0 || i >= f.size()) return false;
  const Node& n = f.node(i);
  return !n.message.isEmpty() && n.style.drawn && n.style.name != NamePlace::None && f.value(i).exists;
}

namespace {

QString coordinates(Vec2 at) {
  return QStringLiteral("abscisse %1, ordonnée %2").arg(spokenNumber(at.x), spokenNumber(at.y));
}

}  // namespace

QString placesPhrase(const Figure& f, int point, Vec2 at, const std::vector<Place>& places, bool inPlace) {
  std::vector<Place> byDistance = places;
  // Stable, so places at equal distance keep the order they were given in.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [at](const Place& a, const Place& b) { return distance(at, a.at) < distance(at, b.at); });
  // Places told apart by what holds them: "dans ABCD", "dans EFGH".
  auto where = [&](const Place& p) {
    const QString region = places.size() > 1 ? regionName(f, p.at, point) : QString();
    return region.isEmpty() ? region : QStringLiteral(" dans ") + region;
  };
  // Once in place, the nearest place alone is mentioned, without distance or direction.
  if (inPlace) return QStringLiteral("à sa place") + (byDistance.empty() ? QString() : where(byDistance.front()));
  QStringList said;
  for (const Place& p : byDistance) {
    const Vec2 d = p.at - at;
    QString s = QStringLiteral("à ") + spokenNumber(norm(d)) + QStringLiteral(" de sa place") + where(p);
    // An offset within half the snapping distance is not a way to go: moved
    // along the other axis, the point meets the place's window there.
    QStringList ways;
    // With `within` at 0.5 the slack is 0.25: an offset of (1.2, -0.1) says "vers la droite" and
    // nothing of going down. When both offsets are within the slack, the distance stands without a
    // direction.
    const double slack = p.within / 2;
    if (d.x > slack) ways << QStringLiteral("vers la droite");
    if (d.x < -slack) ways << QStringLiteral("vers la gauche");
    if (d.y > slack) ways << QStringLiteral("vers le haut");
    if (d.y < -slack) ways << QStringLiteral("vers le bas");
    if (!ways.isEmpty()) s += QStringLiteral(", ") + ways.join(QStringLiteral(" et "));
    said << s;
  }
  return said.join(QStringLiteral(" ; "));
}

std::vector<FigureItem> describeFigure(const Figure& f, const std::vector<int>& points) {
  std::vector<FigureItem> out;
  std::vector<std::pair<int, int>> handles;
  std::vector<std::vector<Place>> places;  // of each item, by index into out
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    // Being movable wins: a point both movable and named is listed once, as Point.
    const bool movable = std::find(points.begin(), points.end(), i) != points.end();
    const bool named = n.kind == Kind::Point && !n.internal && n.style.drawn && n.style.name != NamePlace::None &&
                       n.message.isEmpty() && f.value(i).exists;
    if (!movable && !named) continue;
    FigureItem item;
    item.kind = movable ? FigureItem::Kind::Point : FigureItem::Kind::NamedPoint;
    item.node = i;
    item.name = QStringLiteral("point ") + n.name;
    std::vector<Place> own;
    if (movable) {
      const std::vector<int> carried = filledPolygonsMovedBy(f, i);
      // Carrying no filled polygon, or several, leaves the item an ordinary point, as no single
      // piece could stand for it.
      if (n.style.name == NamePlace::None && carried.size() == 1) {
        item.piece = carried.front();
        const Node& p = f.node(item.piece);
        item.name =
            QStringLiteral("pièce %1 (%2)").arg(colourName(p.style.colour, true), shapeName(f.value(item.piece).pts));
        handles.emplace_back(i, item.piece);
      }
      own = placesOf(f, i);
    }
    // Pushed even when empty, to keep places[k] matched with out[k].
    places.push_back(std::move(own));
    out.push_back(std::move(item));
  }
  // Which pieces lie in a place: all tried on one copy of the figure.
  const std::vector<bool> held = heldInPlace(f, handles);
  size_t h = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    FigureItem& item = out[k];
    const Vec2 at = f.value(item.node).p;
    const std::vector<Place>& own = places[k];
    // h moves on for handles alone, in the order they were added above; advancing it for other
    // points would give pieces each other's results.
    if (item.piece >= 0) item.inPlace = held[h++];
    if (own.empty()) {
      item.description = coordinates(at);
      if (item.piece >= 0)
        item.description += item.inPlace ? QStringLiteral(", à sa place") : QStringLiteral(", pas à sa place");
      continue;
    }
    // A point that is no handle lies in a place once within its distance.
    if (item.piece < 0)
      item.inPlace =
          std::any_of(own.begin(), own.end(), [at](const Place& p) { return distance(at, p.at) < p.within; });
    // Comes after inPlace is settled, for handles and other points alike, since the phrase depends
    // on it.
    item.description = placesPhrase(f, item.node, at, own, item.inPlace);
  }
  for (int i : f.messages()) {
    if (!messageShown(f, i)) continue;
    FigureItem item;
    item.kind = FigureItem::Kind::Message;
    item.node = i;
    item.name = f.node(i).message;
    out.push_back(std::move(item));
  }
  // The value is part of the name, so changesToTell reports a new value as NameChanged. Internal
  // nodes and numbers without a value are left out.
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    if (n.internal || (n.op != Op::FreeInteger && n.op != Op::FreeReal) || !f.value(i).exists) continue;
    FigureItem item;
    item.kind = FigureItem::Kind::Number;
    item.node = i;
    item.name = n.name + QStringLiteral(" = ") + spokenNumber(f.value(i).n, 6);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace lv::component
