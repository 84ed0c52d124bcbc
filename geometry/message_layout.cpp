/*
 * Finds the width a message may take beside its point, then breaks its text into lines of that
 * width. The two functions share no state: the caller passes the room, and a way to measure text,
 * to wrapWords.
 */
#include "geometry/message_layout.h"

#include <algorithm>

namespace lv::geometry {

double messageRoom(const View& view, Vec2 at, NamePlace place, double gap) {
  const QRectF& area = view.area();
  const double x = view.toPixels(at).x();
  double room = 0;
  switch (place) {
    case NamePlace::Left:
    case NamePlace::TopLeft:
    case NamePlace::BottomLeft:
      room = x - 2 * gap - area.left();
      break;
    case NamePlace::Top:
    case NamePlace::Bottom:
      // Centred text spreads equally both ways, so the nearer edge counts twice: 100 pixels from
      // it with a gap of 5 leaves 190.
      room = 2 * (std::min(x - area.left(), area.right() - x) - gap);
      break;
    default:
      room = area.right() - x - 2 * gap;
      break;
  }
  return std::max(room, area.width() / 4);
}

QStringList wrapWords(const QString& text, double room, const std::function<double(const QString&)>& width) {
  if (width(text) <= room) return {text};
  const double blank = width(QStringLiteral(" "));
  QStringList lines;
  QString line;
  double used = 0;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    const double w = width(word);
    if (line.isEmpty() || used + blank + w <= room) {
      used = line.isEmpty() ? w : used + blank + w;
      line = line.isEmpty() ? word : line + u' ' + word;
      continue;
    }
    lines << line;
    line = word;
    used = w;
  }
  if (!line.isEmpty()) lines << line;
  // No line comes out of a text made only of blanks, which is then returned as it is.
  return lines.isEmpty() ? QStringList{text} : lines;
}

}  // namespace lv::geometry
