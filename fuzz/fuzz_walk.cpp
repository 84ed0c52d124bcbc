// Arbitrary text through both renderers on a surface that measures with
// fixed advances and draws nothing: the markup reader, the walk and the line
// breaking alone, with no font system and no image.
//
// Input as for fuzz_markup (fuzz/markup_input.h). Both renderers must end,
// draw with finite coordinates and make a bounded number of drawing calls
// for each character; the construction renderer may only take away a
// leading "!", the observation renderer must leave its text alone.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fixed_advance_surface.h"
#include "fuzz/markup_input.h"
#include "typeset/typeset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = lv::fuzz::readMarkupInput(data, size);
  if (!input) return 0;
  const auto& [width, points, flags, text] = *input;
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
