// One whole layout of the window at 1920 × 1080 (both texts and the logo),
// and a resize drag: a hundred successive sizes, each laid out.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "app/form1.h"
#include "platform/runtime.h"

namespace {

struct Window {
  Window() {
    lv::Screen::simulate(1920, 1080);
    form = std::make_unique<lv::Form1>();
    form->Load();
  }
  std::unique_ptr<lv::Form1> form;
};

void BM_FormResize1920x1080(benchmark::State& state) {
  Window w;
  auto& f = *w.form;
  bool narrow = false;
  for (auto _ : state) {
    // A width write the layout keeps: one whole run, nothing nested.
    narrow = !narrow;
    f.setWidth(narrow ? 28785 : 28800);
  }
  if (f.resizeCount() < state.iterations()) state.SkipWithError("the writes raised no layout");
}
BENCHMARK(BM_FormResize1920x1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ResizeDrag100Sizes(benchmark::State& state) {
  Window w;
  auto& f = *w.form;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      f.setWidth(28800 - 60 * i);
      f.setHeight(16185 - 45 * i);
    }
  }
  state.counters["ms_per_size"] =
      benchmark::Counter(200, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResizeDrag100Sizes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
