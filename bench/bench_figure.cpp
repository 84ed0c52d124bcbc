// One step of the animation: k goes up by one, every object of the
// dissection is evaluated and the figure painted at 1920 × 1080.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "activity/dissection.h"
#include "component/component.h"

namespace {

void StepOfK(benchmark::State& state) {
  lv::component::Component c(lv::dissectionSettings());
  c.executeligne("ka = 1");
  QImage img(1920, 1080, QImage::Format_RGB32);
  const QString line = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche K");
  int k = 0;
  for (auto _ : state) {
    if (++k == 500) {
      k = 0;
      c.executeligne(QStringLiteral("   Objet libre k, paramètre: 0"));
    }
    c.executeligne(line);
    QPainter qp(&img);
    c.paint(qp, QRectF(0, 0, 1920, 1080));
    qp.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(StepOfK)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void EvaluateOnly(benchmark::State& state) {
  lv::component::Component c(lv::dissectionSettings());
  c.executeligne("ka = 1");
  int k = 0;
  for (auto _ : state) {
    c.executeligne(QStringLiteral("   Objet libre k, paramètre: %1").arg(++k % 500));
    benchmark::DoNotOptimize(c.figure().value(0));
  }
}
BENCHMARK(EvaluateOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
