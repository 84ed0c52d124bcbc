// The window's procedures: the two renderers on its boxes, the observation
// texts, and the two event procedures of the animation mode.
#include "activity/animation.h"
#include "activity/observations.h"
#include "app/form1.h"
#include "typeset/typeset.h"

namespace lv {

void Form1::EcritConsigne(QString& hypo) { lv::EcritConsigne(PictHypo, hypo); }

void Form1::EcritRésumé(QString& conclusion, short& Reprise) { lv::EcritRésumé(PictDonc, conclusion, Reprise); }

void Form1::AfficheTexte(short& /*Nb*/) {
  lv::AfficheTexte(Command1.Caption(), [this](QString& text, short& reprise) { EcritRésumé(text, reprise); });
}

namespace {
AnimationWindow windowOf(Form1& f) {
  return AnimationWindow{f.Command1, f.Figure, f.PictLogo, f.Timer1, f.KDepart, [&f] {
                           short Nb = 0;
                           f.AfficheTexte(Nb);
                         }};
}
}  // namespace

void Form1::Command1_Click() {
  auto f = windowOf(*this);
  lv::Command1_Click(f);
}

void Form1::Timer1_Timer() {
  auto f = windowOf(*this);
  lv::Timer1_Timer(f);
}

}  // namespace lv
