/*
 * Draws each symbol with strokes and prints at the cursor, and leaves the cursor where the next
 * construct must start. Strokes move the cursor, so the functions that draw them save the position
 * first and set it again at the end. Sizes scale with the line height or with character widths in
 * the current font. Only code makes a lasting change, which later constructs are then measured and
 * drawn with.
 */
#include "typeset/symbols.h"

#include <cmath>

namespace lv::symbols {

namespace {
// Must equal the name EcritConsigne sets, since code compares the box's font with it to tell which
// way "$I" switches.
const QString kComic = QStringLiteral("Comic Sans MS");
const QString kTimes = QStringLiteral("Times New Roman");
}  // namespace

void greater(DrawingSurface& B, const Measures& m, bool orEqual) {
  const float h = m.h;
  const float Y0 = B.CurrentY();
  B.setCurrentX(B.CurrentX() + B.TextWidth(QStringLiteral("a")) / 2.0f);
  const float X1 = B.CurrentX();
  const float w = B.TextWidth(QStringLiteral("_"));
  // With h = 240 the strokes run from Y0 + 60 to the tip at Y0 + 120 and back to Y0 + 180; the bar
  // then rises from Y0 + 220 to Y0 + 160.
  B.LineStep(X1, Y0 + h / 4.0f, w, h / 4.0f);
  B.LineToStep(-w, h / 4.0f);
  if (orEqual) {
    // The bar runs parallel to the lower stroke, h/6 below it.
    B.setCurrentX(X1);
    B.setCurrentY(B.CurrentY() + h / 6.0f);
    B.LineToStep(w, -h / 4.0f);
  }
  B.setCurrentX(X1 + w + B.TextWidth(QStringLiteral("a")));
  B.setCurrentY(Y0);
}

void subscript(DrawingSurface& B, const Measures& m, float ySave, const QString& n) {
  // A base size of 12 gives floor(14.4) * 0.75 = 10.5.
  B.setFontSize(std::floor(static_cast<double>(m.F0) * 1.2) * 0.75);
  B.setCurrentY(static_cast<float>(ySave + 0.3 * m.h));
  B.Print(n);
  B.setCurrentY(ySave);
  // Back to the renderer's base size, not to the size before.
  B.setFontSize(m.F0);
}

void point(DrawingSurface& B, const QString& n) {
  // n is only looked at here and the walk reads it next; an empty n, at the end of the text, gives
  // ".".
  const bool digit = n.size() == 1 && n.at(0) >= u'0' && n.at(0) <= u'9';
  B.Print(digit ? QStringLiteral(",") : QStringLiteral("."));
}

void degree(DrawingSurface& B) {
  const float sp = B.TextWidth(QStringLiteral(" "));
  B.setCurrentX(static_cast<float>(B.CurrentX() + 0.45 * sp));
  B.Print(QStringLiteral("\u00B0"));
}

void parallel(DrawingSurface& B) {
  const float sp = B.TextWidth(QStringLiteral(" "));
  const QString bar = QStringLiteral("/");
  B.setCurrentX(B.CurrentX() + sp);
  B.Print(bar);
  B.setCurrentX(static_cast<float>(B.CurrentX() - 0.45 * sp));
  B.Print(bar);
  B.setCurrentX(B.CurrentX() + sp);
}

void hat(DrawingSurface& B, const Measures& m, const QString& n) {
  const float h = m.h;
  const float Y0 = B.CurrentY();
  const float X0 = B.CurrentX();
  const float wn = B.TextWidth(n);
  const float xc = X0 + wn / 2.0f;
  const float yt = Y0 - h / 4.0f;
  const float dx = static_cast<float>(1.25 * wn);
  // The tip is h/4 above the line top, so the feet end h/12 below it.
  const float dy = h / 3.0f;
  // A grey shadow one pixel (15 twips) to each side, then the hat itself.
  B.LineStep(xc + 15.0f, yt, -dx, dy, kLightGrey);
  B.LineStep(xc + 15.0f, yt, dx, dy, kLightGrey);
  B.LineStep(xc - 15.0f, yt, -dx, dy, kLightGrey);
  B.LineStep(xc - 15.0f, yt, dx, dy, kLightGrey);
  B.LineStep(xc, yt, -dx, dy);
  B.LineStep(xc, yt, dx, dy);
  B.setCurrentY(Y0);
  B.setCurrentX(X0);
}

void arc(DrawingSurface& B, const QString& n) {
  const float Y0 = B.CurrentY();
  const float X0 = B.CurrentX();
  const float wn = B.TextWidth(n);
  // Measured now, in the font of the moment, not taken from h.
  const float ha = B.TextHeight(QStringLiteral("a"));
  const Colour f = B.ForeColor();
  B.Circle(X0, static_cast<float>(Y0 + 0.39 * ha), wn, f, kArcStart, kArcEnd);
  B.setCurrentY(Y0);
  B.setCurrentX(X0);
}

void longEquals(DrawingSurface& B) {
  // The whole sign takes 3 * 0.72 = 2.16 spaces plus one "=", so the 2.16 margin in EcritRésumé
  // must change with this factor.
  const double d = 0.72 * B.TextWidth(QStringLiteral(" "));
  const QString equals = QStringLiteral("=");
  const float X1 = static_cast<float>(B.CurrentX() + d);
  B.setCurrentX(X1);
  B.Print(equals);
  B.setCurrentX(static_cast<float>(X1 + d));
  B.Print(equals);
  B.setCurrentX(static_cast<float>(B.CurrentX() + d));
}

void vector(DrawingSurface& B, const Measures& m, const QString& name) {
  const float h = m.h;
  const float Y0 = B.CurrentY();
  const float X0 = B.CurrentX();
  B.Print(name);
  // Read after the print, so that the arrow spans the name as printed.
  const float X1 = B.CurrentX();
  const float w = B.TextWidth(QStringLiteral("-"));
  B.Line(X0, Y0, X1, Y0);
  B.Line(X1, Y0, X1 - w, Y0 - h / 12.0f);
  B.Line(X1, Y0, X1 - w, Y0 + h / 12.0f);
  B.setCurrentY(Y0);
  B.setCurrentX(X1);
}

void code(DrawingSurface& B, const QString& letter) {
  // Empty when "$" ends the text.
  if (letter.size() != 1) return;
  switch (letter.at(0).unicode()) {
    case u'S':
      B.setFontUnderline(!B.FontUnderline());
      break;
    case u'N':
      B.setForeColor(kDarkBlue);
      break;
    case u'B':
      B.setForeColor(kBlue);
      break;
    case u'R':
      B.setForeColor(kRed);
      break;
    case u'V':
      B.setForeColor(kGreen);
      break;
    case u'G':
      B.setFontBold(!B.FontBold());
      break;
    case u'I':
      // Italic serif and back; any face but the upright one returns to it.
      if (B.FontName() == kComic) {
        // Name and slant change together: the name decides the next switch, and EcritConsigne
        // reads the slant for its margin and line indent.
        B.setFontName(kTimes);
        B.setFontItalic(true);
      } else {
        B.setFontName(kComic);
        B.setFontItalic(false);
      }
      break;
    default:
      break;
  }
}

}  // namespace lv::symbols
