#include "component/figure_items.h"

#include <utility>

#include "geometry/description.h"

namespace lv::component {

using namespace geometry;

bool messageShown(const Figure& f, int i) {
  if (i < 0 || i >= f.size()) return false;
  const Node& n = f.node(i);
  return !n.message.isEmpty() && n.style.drawn && n.style.name != NamePlace::None && f.value(i).exists;
}

std::vector<FigureItem> describeFigure(const Figure& f, const std::vector<int>& points) {
  std::vector<FigureItem> out;
  std::vector<std::pair<int, int>> handles;
  for (int i : points) {
    const Node& n = f.node(i);
    FigureItem item;
    item.kind = FigureItem::Kind::Point;
    item.node = i;
    const std::vector<int> carried = filledPolygonsMovedBy(f, i);
    if (n.style.name == NamePlace::None && carried.size() == 1) {
      item.piece = carried.front();
      const Node& p = f.node(item.piece);
      item.name =
          QStringLiteral("pièce %1 (%2)").arg(colourName(p.style.colour, true), shapeName(f.value(item.piece).pts));
      handles.emplace_back(i, item.piece);
    } else {
      item.name = QStringLiteral("point ") + n.name;
    }
    const Vec2 at = f.value(i).p;
    item.description = QStringLiteral("abscisse %1, ordonnée %2").arg(spokenNumber(at.x), spokenNumber(at.y));
    out.push_back(std::move(item));
  }
  // Which pieces lie in a place: all tried on one copy of the figure.
  const std::vector<bool> held = heldInPlace(f, handles);
  size_t h = 0;
  for (FigureItem& item : out) {
    if (item.piece < 0) continue;
    item.inPlace = held[h++];
    item.description += item.inPlace ? QStringLiteral(", à sa place") : QStringLiteral(", pas à sa place");
  }
  for (int i : f.messages()) {
    if (!messageShown(f, i)) continue;
    FigureItem item;
    item.kind = FigureItem::Kind::Message;
    item.node = i;
    item.name = f.node(i).message;
    out.push_back(std::move(item));
  }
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
