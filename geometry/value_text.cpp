/*
 * Puts an object's current value into words: its name and kind, then its numbers or the statement
 * that it does not exist. valueLine builds on valueText, whose empty result stands for a missing
 * value.
 */
#include "geometry/value_text.h"

#include <QStringList>

#include "geometry/line_forms.h"
#include "geometry/number_format.h"

namespace lv::geometry {

namespace {

QString pair(Vec2 p) { return u'(' + formatNumber(p.x) + QStringLiteral(", ") + formatNumber(p.y) + u')'; }

}  // namespace

QString kindWord(Kind kind) {
  switch (kind) {
    case Kind::Number:
      return QStringLiteral("nombre");
    case Kind::Point:
      return QStringLiteral("point");
    case Kind::Vector:
      return QStringLiteral("vecteur");
    case Kind::Line:
      return QStringLiteral("droite");
    case Kind::Segment:
      return QStringLiteral("segment");
    case Kind::Polygon:
      return QStringLiteral("polygone");
    case Kind::Frame:
      return QStringLiteral("repère");
  }
  return {};
}

// An index outside the figure and an object that does not exist now give the same empty result.
std::optional<QString> valueText(const Figure& f, int i) {
  if (i < 0 || i >= f.size()) return std::nullopt;
  const Value& v = f.value(i);
  if (!v.exists) return std::nullopt;
  switch (f.node(i).kind) {
    case Kind::Number:
      return formatNumber(v.n);
    case Kind::Point:
    case Kind::Vector:
      return pair(v.p);
    // Two points, one after the other, as in "(0, 0) (1, 2)".
    case Kind::Line:
    case Kind::Segment:
      return pair(v.p) + u' ' + pair(v.q);
    case Kind::Polygon: {
      QStringList corners;
      for (Vec2 c : v.pts) corners << pair(c);
      return corners.join(u' ');
    }
    case Kind::Frame: {
      // The window it shows, as its line writes it.
      const FrameWindow& w = f.window();
      // The name is left empty because everything up to the first colon is cut off below.
      const QString line =
          writeForm(LineForm::Frame, {QString(), formatNumber(w.xmin), formatNumber(w.xmax), formatNumber(w.ymax)});
      return line.mid(line.indexOf(u':') + 1).trimmed();
    }
  }
  return std::nullopt;
}

// Here the index must be valid: the node is read before valueText checks the range.
QString valueLine(const Figure& f, int i) {
  const QString head = f.node(i).name + u' ' + kindWord(f.node(i).kind);
  const auto v = valueText(f, i);
  return v ? head + QStringLiteral(" = ") + *v : head + QStringLiteral(" n'existe pas");
}

}  // namespace lv::geometry
