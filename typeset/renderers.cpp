#include "typeset/markup.h"
#include "typeset/symbols.h"
#include "typeset/typeset.h"
#include "typeset/walk.h"

namespace lv {

namespace {

using markup::Lecteur;

const QString kEspace = QStringLiteral(" ");

// Whether the measured rest of the word, set from X with the margin e, would
// pass the right edge; equal still fits.
bool depasse(const PictureBox& B, const QString& mesure, double e) {
  const float fin = static_cast<float>(static_cast<float>(B.TextWidth(mesure) + B.CurrentX()) + e);
  return fin > B.ScaleWidth();
}

}  // namespace

void EcritConsigne(PictureBox& PictHypo, QString& hypo) {
  PictureBox& B = PictHypo;
  // Taken in the font the box has now, before it is reset.
  symboles::Mesures m;
  m.F0 = B.FontSize();
  m.h = B.TextHeight(QStringLiteral("|"));

  B.setFontName(QStringLiteral("Comic Sans MS"));
  B.setFontItalic(false);
  B.setFontUnderline(false);
  B.setFontBold(false);
  B.setForeColor(symboles::kBleuFonce);
  B.setAutoRedraw(true);
  B.Cls();

  if (hypo.startsWith(u'!'))
    hypo.remove(0, 1);  // starts at the very top
  else
    B.setCurrentY(static_cast<float>(0.3 * m.h));
  const qsizetype L = hypo.size();
  const bool interligne = hypo.startsWith(u'&');

  for (qsizetype i = 1; i <= L;) {
    const QString mot = markup::motEn(hypo, i);
    if (mot != kEspace) {
      const double e = B.FontItalic() ? 0.8 * B.TextWidth(kEspace) : 0.0;
      if (depasse(B, markup::sansCodes(mot), e)) {
        B.Print();
        if (interligne) B.setCurrentY(static_cast<float>(B.CurrentY() + 0.3 * m.h));
      }
    }
    const float ySave = B.CurrentY();
    // Every line that starts in italic starts a little in, clear of the slant.
    if (B.CurrentX() == 0.0f && B.FontItalic())
      B.setCurrentX(static_cast<float>(0.8 * B.TextWidth(kEspace)));
    i += markup::traceConstruit(B, m, hypo, i, ySave, Lecteur::Construction);
  }
  B.setAutoRedraw(false);
}

void EcritRésumé(PictureBox& PictDonc, QString& conclusion, short& Reprise) {
  PictureBox& B = PictDonc;
  B.setAutoRedraw(true);
  symboles::Mesures m;
  m.F0 = B.FontSize();
  m.h = B.TextHeight(QStringLiteral("|"));
  if (Reprise == 0) {
    B.Cls();
    B.setCurrentY(static_cast<float>(0.3 * m.h));
  }
  const QString& texte = conclusion;
  const qsizetype L = texte.size();

  for (qsizetype i = 1; i <= L;) {
    const QString mot = markup::motEn(texte, i);
    if (mot != kEspace) {
      // The long equals sign is wider than the "=" that the word measures.
      const double e = mot.contains(u'=') ? 2.16 * B.TextWidth(kEspace) : 0.0;
      if (depasse(B, mot, e)) B.Print();
    }
    const float ySave = B.CurrentY();
    i += markup::traceConstruit(B, m, texte, i, ySave, Lecteur::Observation);
  }
  B.setAutoRedraw(false);
}

}  // namespace lv
