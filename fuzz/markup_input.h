#pragma once
// The input both markup targets read, so that they share their corpora: two
// bytes for the box width, one for the font size, one for the flags, then the
// text as 16-bit characters (little-endian).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace lv::fuzz {

struct MarkupInput {
  float width;    // twips, 0 to about 9800 (650 pixels)
  double points;  // 3.75 to 27
  uint8_t flags;
  QString text;
};

inline std::optional<MarkupInput> readMarkupInput(const uint8_t* data, size_t size) {
  if (size < 4) return std::nullopt;
  MarkupInput in;
  in.width = static_cast<float>((data[0] | (data[1] << 8)) % 9800);
  in.points = 3.75 + (data[2] % 32) * 0.75;
  in.flags = data[3];
  data += 4;
  size -= 4;
  in.text = QString(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  for (size_t k = 0; k + 1 < size; k += 2)
    in.text[static_cast<qsizetype>(k / 2)] = QChar(static_cast<char16_t>(data[k] | (data[k + 1] << 8)));
  return in;
}

}  // namespace lv::fuzz
