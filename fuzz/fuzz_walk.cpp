// Arbitrary text through both renderers on a surface that measures with
// fixed advances and draws nothing: the markup reader, the walk and the line
// breaking alone, with no font system and no image.
//
// Input as for fuzz_markup: two bytes for the box width, one for the font
// size, one for the flags, then the text as 16-bit characters
// (little-endian). Both renderers must end, draw with finite coordinates and
// make a bounded number of drawing calls for each character; the
// construction renderer may only take away a leading "!", the observation
// renderer must leave its text alone.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fixed_advance_surface.h"
#include "typeset/typeset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const float width = static_cast<float>((data[0] | (data[1] << 8)) % 9800);
  const double points = 3.75 + (data[2] % 32) * 0.75;
  const uint8_t flags = data[3];
  data += 4;
  size -= 4;
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  for (size_t k = 0; k + 1 < size; k += 2)
    text[static_cast<qsizetype>(k / 2)] = QChar(static_cast<char16_t>(data[k] | (data[k + 1] << 8)));
  // A symbol draws at most six strokes and prints once; a line break adds one.
  const std::size_t bound = 16 * static_cast<std::size_t>(text.size()) + 8;

  lv::fuzz::FixedAdvanceSurface hypo(width, 3000);
  hypo.setFontSize(points);
  QString construction = text;
  lv::EcritConsigne(hypo, construction);
  const QString expected = text.startsWith(u'!') ? text.mid(1) : text;
  if (construction != expected || !hypo.finite || hypo.calls > bound) std::abort();
  if (flags & 2) {
    // Again, in whatever font the first walk left.
    hypo.calls = 0;
    hypo.setFontSize(points);
    lv::EcritConsigne(hypo, construction);
    if (!hypo.finite || hypo.calls > bound) std::abort();
  }

  lv::fuzz::FixedAdvanceSurface donc(width, 3000);
  donc.setFontName(QStringLiteral("Comic Sans MS"));
  donc.setFontSize(points);
  QString resume = text;
  short reprise = (flags & 4) ? -1 : 0;
  lv::EcritRésumé(donc, resume, reprise);
  reprise = -1;
  lv::EcritRésumé(donc, resume, reprise);
  if (resume != text || reprise != -1 || !donc.finite || donc.calls > 2 * bound) std::abort();
  return 0;
}
