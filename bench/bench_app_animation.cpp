// The cost of watching the animation: the whole window with the dissection
// figure on the real clock, the mode button clicked, twenty seconds of the
// event loop; the process's CPU time over that time, and its memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/start.h"
#include "bench/probe_common.h"
#include "platform/runtime.h"

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_TwentySecondsOfAnimation(benchmark::State& state) {
  lv::Screen::simulate(1920, 1080);
  auto form = lv::creeFenetre();
  form->Load();
  QCoreApplication::processEvents();
  form->Command1.click();
  const long rssStart = residentKiB();
  for (auto _ : state) {
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(20000, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const double cpu = cpuSeconds() - cpu0;
    state.SetIterationTime(wall.nsecsElapsed() * 1e-9);
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / (wall.nsecsElapsed() * 1e-9);
  }
  state.counters["rss_MiB"] = residentKiB() / 1024.0;
  state.counters["rss_growth_KiB"] = static_cast<double>(residentKiB() - rssStart);
  form->Command1.click();
}
BENCHMARK(BM_TwentySecondsOfAnimation)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  lv::Runtime::initialise();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
