// Reading the pixels of a rendered picture.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace lv::test {

// Whether a pixel is the background, the text's colour or a blend of the two,
// as an anti-aliased letter's edge is; anything drawn across the text is not.
inline bool blendOf(QColor px, QColor background, QColor text) {
  const double d[3] = {double(text.red() - background.red()), double(text.green() - background.green()),
                       double(text.blue() - background.blue())};
  const double c[3] = {double(px.red() - background.red()), double(px.green() - background.green()),
                       double(px.blue() - background.blue())};
  const double dd = std::max(1.0, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const double t = std::clamp((c[0] * d[0] + c[1] * d[1] + c[2] * d[2]) / dd, 0.0, 1.0);
  double off = 0;
  for (int i = 0; i < 3; ++i) off = std::max(off, std::abs(c[i] - t * d[i]));
  return off <= 24;
}

}  // namespace lv::test
