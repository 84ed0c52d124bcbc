// What a listening screen reader costs the animation: at each step of k the
// figure's items (names, places, which pieces lie in a place) are worked out
// again to tell the reader what changed. Against the step alone (without
// painting), in the same run.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include "activity/dissection.h"
#include "component/component.h"
#include "component/figure_items.h"

namespace {

void StepOfK(benchmark::State& state, bool described) {
  lv::component::Component c(lv::dissectionSettings());
  c.executeligne("ka = 1");
  const QString line = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche K");
  int k = 0;
  for (auto _ : state) {
    if (++k == 500) {
      k = 0;
      c.executeligne(QStringLiteral("   Objet libre k, paramètre: 0"));
    }
    c.executeligne(line);
    if (described) {
      auto items = lv::component::describeFigure(c.figure(), c.session().movablePoints());
      benchmark::DoNotOptimize(items.data());
    }
  }
}
void StepAlone(benchmark::State& state) { StepOfK(state, false); }
void StepToldToAReader(benchmark::State& state) { StepOfK(state, true); }
BENCHMARK(StepAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StepToldToAReader)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
