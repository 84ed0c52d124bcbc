// The proportional layout of the window, run at every resize, and the logo.
//
// Every measure is read back from the window or the control at the point of
// use. Comparisons are made between values rounded to single precision; the
// decimal constants are double precision.
#include <QString>
#include <algorithm>
#include <cmath>

#include "activity/construction_text.h"
#include "app/form1.h"

namespace lv {

namespace {

float f(double v) { return static_cast<float>(v); }

const QString& sixtySixA() {
  static const QString a(66, u'A');
  return a;
}

// The smallest font size the fitting loop may reach.
constexpr double kSmallestSize = 0.75;

}  // namespace

void Form1::Form_Resize() {
  // 1. Nothing while minimized or before the start-up has set the height.
  if (WindowState() == vbMinimized || ResizeActif == 0) return;

  // 2. Limits of a normal window: the screen, the least size, the aspect.
  // On a screen smaller than the least window the least size wins at once:
  // the nested runs would otherwise throw the size back and forth for ever.
  if (WindowState() == vbNormal) {
    if (Width() > Screen::Width()) setWidth(std::max(Screen::Width(), 5600.0f));
    if (Height() > f(Screen::Height() - 15)) setHeight(std::max(f(Screen::Height() - 15), 3785.0f));
    if (Height() < 3785) setHeight(3785);
    if (Width() < 5600) setWidth(5600);
    if (f(Width() * 0.75) < f(Height() + 15)) setHeight(f(Width() * 0.75 - 15));
    if (f(Width() * (9.0 / 16.0)) > f(Height() + 15)) setWidth(f((Height() + 15) * (16.0 / 9.0)));
    if (f(Left() + Width()) > Screen::Width()) setLeft(Screen::Width() - Width());
    if (f(Top() + Height()) > f(Screen::Height() - 15)) setTop(Screen::Height() - Height() - 15);
    if (Left() < 0) setLeft(0);
    if (Top() < 0) setTop(0);
  }

  // 3. The scale: 1 for a window of 8400 × 7185.
  const float Echelle = std::min(f((Height() + 15) / 7200.0), f(Width() / 8400.0));
  const float E = Echelle;

  // 4. The largest font size, in steps of 0.75 below the first guess, at
  // which 66 "A" leave the margins free and 28.75 lines fit the height.
  double TaillePolice = std::floor(static_cast<double>(E) * 12) * 0.75;
  for (;;) {
    TaillePolice = TaillePolice - 0.75;
    // Below the smallest positive size nothing could fit: stop there.
    if (TaillePolice < kSmallestSize) TaillePolice = kSmallestSize;
    PictHypo.setFontSize(TaillePolice);
    const Twips TW = PictHypo.TextWidth(sixtySixA());
    const Twips TH = PictHypo.TextHeight(QStringLiteral("A"));
    if (f(ScaleWidth() - E * 210.0) > f(TW + E * 1440.0) && f(E * 270.0 + 28.75 * TH) < f(ScaleHeight())) break;
    if (TaillePolice <= kSmallestSize) break;
  }

  // 5.
  PictHypo.setFontSize(TaillePolice);
  PictDonc.setFontSize(TaillePolice);

  // 6. The corner buttons, right-aligned, 15 twips apart but the last two.
  CommandFin.setFontSize(std::floor(static_cast<double>(E) * 30) * 0.15);
  CommandFin.setWidth(E * 144.0f);
  CommandFin.setHeight(E * 135.0f);
  CommandFin.setLeft(ScaleWidth() - CommandFin.Width() - 15);
  CommandAgrandir.setFontSize(CommandFin.FontSize());
  CommandAgrandir.setWidth(CommandFin.Width());
  CommandAgrandir.setHeight(CommandFin.Height());
  CommandAgrandir.setLeft(CommandFin.Left() - CommandAgrandir.Width() - 15);
  CommandRéduire.setFontSize(CommandFin.FontSize());
  CommandRéduire.setWidth(CommandFin.Width());
  CommandRéduire.setHeight(CommandFin.Height());
  CommandRéduire.setLeft(CommandAgrandir.Left() - CommandRéduire.Width());

  // 7. The two text boxes, centred, one above and one below.
  PictDonc.setHeight(6 * PictDonc.TextHeight(QStringLiteral("A")));
  PictHypo.setHeight(f(3.9 * PictHypo.TextHeight(QStringLiteral("A"))));
  PictHypo.setTop(E * 45.0f);
  PictHypo.setWidth(PictHypo.TextWidth(sixtySixA()));
  PictHypo.setLeft((ScaleWidth() - PictHypo.Width()) / 2);
  PictDonc.setLeft(PictHypo.Left());
  PictDonc.setWidth(PictHypo.Width());
  PictDonc.setTop(ScaleHeight() - PictDonc.Height() - E * 30.0f);

  // 8. The figure between the boxes, 3 wide for 2 high.
  Figure.setTop(PictHypo.Top() + PictHypo.Height() + E * 30.0f);
  Figure.setHeight(ScaleHeight() - (PictHypo.Top() + PictHypo.Height() + PictDonc.Height() + E * 60.0f));
  Figure.setWidth(f(1.5 * Figure.Height()));
  if (Figure.Width() < PictHypo.Width()) {
    Figure.setLeft(PictHypo.Left());
  } else {
    Figure.setLeft(ScaleWidth() - 90 - Figure.Width());
    if (Figure.Left() > PictHypo.Left()) Figure.setLeft(PictHypo.Left());
  }

  // 9.
  drawLogo(Echelle);

  // 10. The reduced font of the texts, and the labels in the left margin.
  TaillePolice = TaillePolice * 0.81;
  PictHypo.setFontSize(TaillePolice);
  PictDonc.setFontSize(TaillePolice);
  Label1.setTop(PictHypo.Top() + E * 90.0f);
  Label1.setFontSize(TaillePolice);
  Label1.setAutoSize(true);
  Label1.setAutoSize(false);
  Label1.setLeft((PictHypo.Left() - Label1.Width()) / 2);
  Label2.setTop(PictDonc.Top() + E * 90.0f);
  Label2.setFontSize(TaillePolice);
  Label2.setAutoSize(true);
  Label2.setAutoSize(false);
  Label2.setLeft((PictDonc.Left() - Label2.Width()) / 2);

  // A figure that step 8 pushed past the window's left edge (maximized on a
  // screen squarer than about 4:3) would run off the screen and hide the
  // mode button: it takes instead the largest 3:2 rectangle between the
  // button's column and the right margin, centred in the band between the
  // boxes that step 8 gave it.
  const float column = Label1.Left() + Label1.Width();
  const float room = ScaleWidth() - 90 - column;
  if (Figure.Left() < 0 && room > 0) {
    const float bandTop = Figure.Top(), bandHeight = Figure.Height();
    const float height = std::min(f(room / 1.5), bandHeight);
    Figure.setTop(f(bandTop + (bandHeight - height) / 2.0));
    Figure.setHeight(height);
    Figure.setWidth(f(1.5 * Figure.Height()));
    Figure.setLeft(f(column + (room - Figure.Width()) / 2.0));
  }

  // 11. The mode button under the first label, E × 300 above the figure's foot.
  Command1.setFontSize(TaillePolice * 0.75);
  Command1.setLeft(Label1.Left());
  Command1.setWidth(Label1.Width());
  Command1.setHeight(2 * PictHypo.TextHeight(QStringLiteral("a")));
  Command1.setTop(Figure.Top() + Figure.Height() - Command1.Height() - E * 300.0f);

  // 12, 13. Both texts, afresh.
  QString hypo = constructionText();
  EcritConsigne(hypo);
  short Nb = -1;
  AfficheTexte(Nb);
}

void Form1::drawLogo(float Echelle) {
  const float E = Echelle;
  PictLogo.setBorderStyle(0);
  PictLogo.setWidth(E * 720.0f);
  PictLogo.setHeight(E * 810.0f);
  PictLogo.setDrawWidth(1);
  PictLogo.setAutoRedraw(true);
  PictLogo.Cls();
  const float w = PictLogo.Width();
  // A closed outline, then an open line from its fifth corner.
  PictLogo.Line(w / 2, w / 6, 5 * w / 6, w / 6);
  PictLogo.LineTo(w / 6, 5 * w / 6);
  PictLogo.LineTo(w / 2, 5 * w / 6);
  PictLogo.LineTo(2 * w / 3, 2 * w / 3);
  PictLogo.LineTo(w / 2, w / 2);
  PictLogo.LineTo(w / 2, w / 6);
  PictLogo.Line(w / 2, w / 2, 5 * w / 6, 5 * w / 6);
  PictLogo.LineTo(5 * w / 6, w / 2);
  PictLogo.LineTo(2 * w / 3, w / 3);
  PictLogo.setFontSize(f(std::floor(static_cast<double>(E) * 31) * 0.15));
  PictLogo.setCurrentY(PictLogo.ScaleHeight() - PictLogo.TextHeight(QStringLiteral("g")));
  PictLogo.setCurrentX(PictLogo.ScaleWidth() / 2 - PictLogo.TextWidth(QStringLiteral(" zt 2005")) / 2);
  PictLogo.Print(QStringLiteral(" zt 2005"));
  PictLogo.setAutoRedraw(false);
  PictLogo.setTop(PictDonc.Top() + E * 90.0f);
  PictLogo.setLeft((PictHypo.Left() + ScaleWidth() + PictHypo.Width()) / 2 - PictLogo.Width() / 2);
}

}  // namespace lv
