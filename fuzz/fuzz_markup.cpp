// Arbitrary text through both renderers on an offscreen box.
//
// Input: two bytes for the box width, one for the font size, one for the
// flags, then the text as 16-bit characters (little-endian). Both renderers
// must lay out any such text without crashing, looping or reading past its
// end; the construction renderer may only take away a leading "!", the
// observation renderer must leave its text alone.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/runtime.h"
#include "typeset/typeset.h"

namespace {

// Kept for the life of the process: nothing is torn down at exit.
QApplication* g_app = nullptr;
lv::Form* g_form = nullptr;
lv::PictureBox* g_hypo = nullptr;
lv::PictureBox* g_donc = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int qtArgc = 1;
  static char name[] = "fuzz_markup";
  static char* qtArgv[] = {name, nullptr};
  g_app = new QApplication(qtArgc, qtArgv);
  lv::Runtime::initialise();
  g_form = new lv::Form();
  g_hypo = new lv::PictureBox(*g_form);  // owned by the form's widgets
  g_donc = new lv::PictureBox(*g_form);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // Widths from 0 to about 9800 twips (650 pixels), the common ones likelier.
  const float largeur = static_cast<float>((data[0] | (data[1] << 8)) % 9800);
  const double taille = 3.75 + (data[2] % 32) * 0.75;
  const uint8_t drapeaux = data[3];
  data += 4;
  size -= 4;
  QString texte(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  for (size_t k = 0; k + 1 < size; k += 2)
    texte[static_cast<qsizetype>(k / 2)] = QChar(static_cast<char16_t>(data[k] | (data[k + 1] << 8)));

  lv::PictureBox& hypo = *g_hypo;
  lv::PictureBox& donc = *g_donc;
  hypo.setBorderStyle(drapeaux & 1);
  donc.setBorderStyle(drapeaux & 1);
  hypo.Move(0, 0, largeur, 3000);
  donc.Move(0, 3000, largeur, 3000);

  // The construction renderer, twice: the second call measures its line
  // height in whatever font the first one left.
  hypo.setFontSize(taille);
  QString consigne = texte;
  lv::EcritConsigne(hypo, consigne);
  const QString attendu = texte.startsWith(u'!') ? texte.mid(1) : texte;
  if (consigne != attendu) std::abort();
  if (drapeaux & 2) {
    hypo.setFontSize(taille);
    lv::EcritConsigne(hypo, consigne);
  }

  donc.setFontName(QStringLiteral("Comic Sans MS"));
  donc.setFontSize(taille);
  QString resume = texte;
  short reprise = (drapeaux & 4) ? -1 : 0;
  lv::EcritRésumé(donc, resume, reprise);
  reprise = -1;
  lv::EcritRésumé(donc, resume, reprise);
  if (resume != texte || reprise != -1) std::abort();
  return 0;
}
