#include "geometry/painter.h"

namespace lv::geometry {

void drawFigure(const Figure& f, Painter& p) {
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    const Value& v = f.value(i);
    if (!v.exists || !n.style.drawn) continue;
    switch (n.kind) {
      case Kind::Polygon:
        p.polygon(v.pts, n.style.colour, n.style.filled, n.style.thickLine);
        break;
      case Kind::Segment:
        p.segment(v.p, v.q, n.style.colour, n.style.thickLine);
        break;
      case Kind::Line:
        p.line(v.p, v.q, n.style.colour, n.style.thickLine);
        break;
      case Kind::Frame:
        p.axes(n.style.colour);
        break;
      default:
        break;
    }
  }
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    const Value& v = f.value(i);
    if (n.kind != Kind::Point || !v.exists || !n.style.drawn) continue;
    p.mark(v.p, n.style.colour, n.style.mark);
    if (n.style.name == NamePlace::None) continue;
    const QString text = n.message.isEmpty() ? n.name : n.message;
    if (!n.internal || !n.message.isEmpty()) p.label(v.p, text, n.style.colour, n.style.name);
  }
}

}  // namespace lv::geometry
