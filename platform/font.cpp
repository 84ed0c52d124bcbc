#include "platform/font.h"

#include <cmath>

namespace lv {

void Font::setPoints(double points) {
  if (!(points > 0.0)) return;
  requested = static_cast<float>(points);
  // 96 dots per inch: 4 pixels for 3 points, at least one pixel.
  const double px = std::lround(points * 4.0 / 3.0);
  pixels = px < 1.0 ? 1 : (px > 4000.0 ? 4000 : static_cast<int>(px));
}

QFont Font::qfont() const {
  QFont f(name);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  // Unhinted outlines: advances scale with the size, so measures in twips are
  // the same at every device pixel ratio.
  f.setHintingPreference(QFont::PreferNoHinting);
  // No pair kerning: a text is as wide as its characters side by side, so
  // that a word printed one character at a time ends where its measure
  // said, and a word that fits is never broken inside.
  f.setKerning(false);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace lv
