#include "typeset/markup.h"
#include "typeset/spoken.h"
#include "typeset/symbols.h"
#include "typeset/typeset.h"
#include "typeset/walk.h"

namespace lv {

namespace {

using markup::Reader;

const QString kSpace = QStringLiteral(" ");

// Whether the measured rest of the word, set from X with the margin e, would
// pass the right edge; equal still fits.
bool overflows(const DrawingSurface& B, const QString& measured, double e) {
  const float end = static_cast<float>(static_cast<float>(B.TextWidth(measured) + B.CurrentX()) + e);
  return end > B.ScaleWidth();
}

}  // namespace

void EcritConsigne(DrawingSurface& PictHypo, QString& hypo) {
  DrawingSurface& B = PictHypo;
  // Taken in the font the box has now, before it is reset.
  symbols::Measures m;
  m.F0 = B.FontSize();
  m.h = B.TextHeight(QStringLiteral("|"));

  B.setFontName(QStringLiteral("Comic Sans MS"));
  B.setFontItalic(false);
  B.setFontUnderline(false);
  B.setFontBold(false);
  B.setForeColor(symbols::kDarkBlue);
  B.setAutoRedraw(true);
  B.Cls();

  if (hypo.startsWith(u'!'))
    hypo.remove(0, 1);  // starts at the very top
  else
    B.setCurrentY(static_cast<float>(0.3 * m.h));
  const qsizetype L = hypo.size();
  // What a screen reader says of the box: the whole text, read aloud.
  B.setSpokenText(markup::tidySpoken(markup::spokenText(hypo, Reader::Construction)));
  const bool gapped = hypo.startsWith(u'&');

  for (qsizetype i = 1; i <= L;) {
    const QString word = markup::wordAt(hypo, i);
    if (word != kSpace) {
      const double e = B.FontItalic() ? 0.8 * B.TextWidth(kSpace) : 0.0;
      if (overflows(B, markup::withoutCodes(word), e)) {
        B.Print();
        if (gapped) B.setCurrentY(static_cast<float>(B.CurrentY() + 0.3 * m.h));
      }
    }
    const float ySave = B.CurrentY();
    // Every line that starts in italic starts a little in, clear of the slant.
    if (B.CurrentX() == 0.0f && B.FontItalic()) B.setCurrentX(static_cast<float>(0.8 * B.TextWidth(kSpace)));
    i += markup::drawConstruct(B, m, hypo, i, ySave, Reader::Construction);
  }
  B.setAutoRedraw(false);
}

void EcritRésumé(DrawingSurface& PictDonc, QString& conclusion, short& Reprise) {
  DrawingSurface& B = PictDonc;
  B.setAutoRedraw(true);
  symbols::Measures m;
  m.F0 = B.FontSize();
  m.h = B.TextHeight(QStringLiteral("|"));
  if (Reprise == 0) {
    B.Cls();
    B.setCurrentY(static_cast<float>(0.3 * m.h));
  }
  const QString& text = conclusion;
  const qsizetype L = text.size();
  // Cls forgot the box's text; an appended text goes on after it.
  B.setSpokenText(markup::tidySpoken(B.spokenText() + markup::spokenText(text, Reader::Observation)));

  for (qsizetype i = 1; i <= L;) {
    const QString word = markup::wordAt(text, i);
    if (word != kSpace) {
      // The long equals sign is wider than the "=" that the word measures.
      const double e = word.contains(u'=') ? 2.16 * B.TextWidth(kSpace) : 0.0;
      if (overflows(B, word, e)) B.Print();
    }
    const float ySave = B.CurrentY();
    i += markup::drawConstruct(B, m, text, i, ySave, Reader::Observation);
  }
  B.setAutoRedraw(false);
}

}  // namespace lv
