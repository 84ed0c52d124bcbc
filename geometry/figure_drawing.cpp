/*
 * Draws a figure through a Painter in four passes over its objects. Polygons, segments, lines and
 * the frame go first, so that point marks and names lie over them. The places of the messages are
 * reserved between the two, before any name is put down, and the messages themselves end the
 * drawing. Numbers and vectors are never drawn.
 */
#include "geometry/painter.h"

namespace lv::geometry {

namespace {
// Shared by the pass that reserves and the pass that writes, so the two agree on which messages
// appear. A name place of None hides the message too.
bool showsMessage(const Node& n, const Value& v) {
  return n.kind == Kind::Point && !n.message.isEmpty() && v.exists && n.style.drawn && n.style.name != NamePlace::None;
}
bool isShape(Kind k) { return k == Kind::Polygon || k == Kind::Segment || k == Kind::Line || k == Kind::Frame; }
}  // namespace

void drawFigure(const Figure& f, Painter& p) {
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    const Value& v = f.value(i);
    // The painter is asked last, so it hears only of shapes that would otherwise be drawn, and can
    // still decline each one.
    if (!isShape(n.kind) || !v.exists || !n.style.drawn || !p.object(i)) continue;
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
  // Not an object's drawing: every painter hears of every message.
  for (int i = 0; i < f.size(); ++i)
    if (showsMessage(f.node(i), f.value(i))) p.reserve(i, f.value(i).p, f.node(i).message, f.node(i).style.name);
  for (int i = 0; i < f.size(); ++i) {
    const Node& n = f.node(i);
    const Value& v = f.value(i);
    if (n.kind != Kind::Point || !v.exists || !n.style.drawn || !p.object(i)) continue;
    p.mark(v.p, n.style.colour, n.style.mark);
    if (n.style.name != NamePlace::None && n.message.isEmpty() && !n.internal)
      p.label(v.p, n.name, n.style.colour, n.style.name);
  }
  // A message is what the pupil must read: last, so that no name, mark or
  // shape defined after its point crosses it.
  for (int i = 0; i < f.size(); ++i)
    if (showsMessage(f.node(i), f.value(i)) && p.object(i))
      p.message(f.value(i).p, f.node(i).message, f.node(i).style.colour, f.node(i).style.name);
}

}  // namespace lv::geometry
