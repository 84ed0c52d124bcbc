// The two renderers against one QPainter::drawText with word wrap of the
// same text into a box of the same size: the construction text, and the
// three observation texts of the activity.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include "bench/qt_benchmark_main.h"

#include "activity/construction_text.h"
#include "activity/observations.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/qt_colour.h"
#include "platform/runtime.h"
#include "typeset/typeset.h"

namespace {

constexpr lv::Colour kBackground = lv::RGB(229, 229, 229);
constexpr lv::Colour kInk = lv::RGB(0, 0, 128);

// Two boxes laid as the window lays them at the base font size times 0.81:
// 66 "A" wide.
struct AppWindow {
  lv::Form form;
  lv::PictureBox hypo{form};
  lv::PictureBox donc{form};
  double points;

  explicit AppWindow(double base) : points(base * 0.81) {
    form.setWidth(15000);
    form.setHeight(12000);
    for (lv::PictureBox* b : {&hypo, &donc}) {
      b->setBorderStyle(0);
      b->setBackColor(kBackground);
      b->setForeColor(kInk);
      b->setFontName(QStringLiteral("Comic Sans MS"));
      b->setFontSize(points);
    }
    const float width = hypo.TextWidth(QString(66, u'A'));
    hypo.Move(600, 45, width, hypo.TextHeight(QStringLiteral("|")) * 7.0f);
    donc.Move(600, 8000, width, donc.TextHeight(QStringLiteral("|")) * 7.0f);
    form.Show();
  }
};

// The same text, markup taken out, in one drawText with word wrap.
void qtDrawText(benchmark::State& state, const lv::PictureBox& box, const QString& text) {
  QFont f = box.font().qfont();
  const QSize points(static_cast<int>(box.ScaleWidth() / lv::kTwipsPerPixel),
                     static_cast<int>(box.ScaleHeight() / lv::kTwipsPerPixel));
  QImage image(points, QImage::Format_ARGB32_Premultiplied);
  QString light = text;
  light.remove(QStringLiteral("$i")).remove(u'&');
  light.replace(u'\r', u'\n');
  for (auto _ : state) {
    image.fill(lv::toQColor(kBackground));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(f);
    p.setPen(lv::toQColor(kInk));
    p.drawText(QRectF(QPointF(0, 0), QSizeF(points)), Qt::TextWordWrap, light);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_EcritConsigne(benchmark::State& state) {
  AppWindow w(state.range(0) / 100.0);
  for (auto _ : state) {
    w.hypo.setFontSize(w.points);
    QString text = lv::constructionText();
    lv::EcritConsigne(w.hypo, text);
  }
}

void BM_QtDrawText_Construction(benchmark::State& state) {
  AppWindow w(state.range(0) / 100.0);
  w.hypo.setFontName(QStringLiteral("Comic Sans MS"));
  qtDrawText(state, w.hypo, lv::constructionText());
}

void BM_AfficheTexte(benchmark::State& state) {
  AppWindow w(state.range(0) / 100.0);
  const QString caption = QStringLiteral("Voir\rl'animation");
  for (auto _ : state) lv::AfficheTexte(caption, [&](QString& t, short& r) { lv::EcritRésumé(w.donc, t, r); });
}

void BM_QtDrawText_Observations(benchmark::State& state) {
  AppWindow w(state.range(0) / 100.0);
  namespace o = lv::observations;
  qtDrawText(state, w.donc, o::activity1() + o::activity2() + o::note());
}

}  // namespace

// Base font sizes 8.25 and 12 points.
BENCHMARK(BM_EcritConsigne)->Arg(825)->Arg(1200);
BENCHMARK(BM_QtDrawText_Construction)->Arg(825)->Arg(1200);
BENCHMARK(BM_AfficheTexte)->Arg(825)->Arg(1200);
BENCHMARK(BM_QtDrawText_Observations)->Arg(825)->Arg(1200);

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
