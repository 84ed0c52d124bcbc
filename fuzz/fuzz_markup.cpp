// Arbitrary text through both renderers on an offscreen box.
//
// Input: a box width, a font size, flags and a text (fuzz/markup_input.h).
// Both renderers must lay out any such text without crashing, looping or reading past its
// end; the construction renderer may only take away a leading "!", the
// observation renderer must leave its text alone.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fuzz/markup_input.h"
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
  const auto input = lv::fuzz::readMarkupInput(data, size);
  if (!input) return 0;
  const auto& [width, points, flags, text] = *input;

  lv::PictureBox& hypo = *g_hypo;
  lv::PictureBox& donc = *g_donc;
  hypo.setBorderStyle(flags & 1);
  donc.setBorderStyle(flags & 1);
  hypo.Move(0, 0, width, 3000);
  donc.Move(0, 3000, width, 3000);

  // The construction renderer, twice: the second call measures its line
  // height in whatever font the first one left.
  hypo.setFontSize(points);
  QString construction = text;
  lv::EcritConsigne(hypo, construction);
  const QString expected = text.startsWith(u'!') ? text.mid(1) : text;
  if (construction != expected) std::abort();
  if (flags & 2) {
    hypo.setFontSize(points);
    lv::EcritConsigne(hypo, construction);
  }

  donc.setFontName(QStringLiteral("Comic Sans MS"));
  donc.setFontSize(points);
  QString resume = text;
  short reprise = (flags & 4) ? -1 : 0;
  lv::EcritRésumé(donc, resume, reprise);
  reprise = -1;
  lv::EcritRésumé(donc, resume, reprise);
  if (resume != text || reprise != -1) std::abort();
  return 0;
}
