// Units and colours of the form runtime.
//
// Every position, size and text measure is in twips, held in single
// precision; 15 twips are one device-independent pixel. A colour is a 24-bit
// value with red in the low byte, then green, then blue.
#pragma once

#include <cstdint>

namespace lv {

using Twips = float;
inline constexpr float kTwipsPerPixel = 15.0f;

using Colour = std::uint32_t;

constexpr Colour RGB(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Twips twipsFromPixels(double px) { return static_cast<Twips>(px * kTwipsPerPixel); }

// Window states of a Form.
inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;

}  // namespace lv
