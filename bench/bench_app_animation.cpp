// The cost of watching the animation: the whole window with the dissection
// figure on the real clock, the mode button clicked, twenty seconds of the
// event loop; the process's CPU time over that time, and its memory. And
// how long a travel of the pieces lasts on the real clock: 500 steps of
// 20 ms should take ten seconds however loaded the machine is (run it
// beside a load, stress-ng for one).
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/start.h"
#include "bench/probe_common.h"
#include "component/component.h"
#include "platform/clock.h"
#include "platform/controls.h"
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
  auto form = lv::createWindow();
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

// From the key that starts a travel to the step that brings k to 500, with
// the window shown and painting; the reference is the ten seconds the
// figure asks for.
void BM_TravelOfFiveHundredSteps(benchmark::State& state) {
  lv::Screen::simulate(1920, 1080);
  auto form = lv::createWindow();
  form->Load();
  QCoreApplication::processEvents();
  auto& figure = dynamic_cast<lv::component::Component&>(*form->Figure.component());
  figure.executeligne(QStringLiteral("ka = 1"));
  std::vector<double> lasted;
  for (auto _ : state) {
    figure.executeligne(QStringLiteral("   Objet libre k, paramètre: 0"));
    QElapsedTimer wall;
    wall.start();
    figure.executeligne(QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche A"));
    // Looked at every millisecond: when the step that makes k 500 has run.
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (figure.figure().number(QStringLiteral("k")) == 500.0) {
        lasted.push_back(wall.nsecsElapsed() * 1e-9);
        QCoreApplication::exit(0);
      }
    });
    poll.start(1);
    QCoreApplication::exec();
    state.SetIterationTime(lasted.back());
  }
  std::sort(lasted.begin(), lasted.end());
  state.counters["seconds_min"] = lasted.front();
  state.counters["seconds_median"] = lasted[lasted.size() / 2];
  state.counters["seconds_max"] = lasted.back();
  state.counters["vs_ten_seconds"] = lasted[lasted.size() / 2] / 10.0;
}
BENCHMARK(BM_TravelOfFiveHundredSteps)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The rest at each end of a travel, on the real clock: 1.5 s in which the
// other timers rest, a click that comes 0.4 s in is served at once, and no
// core is kept busy. Reports the CPU time of the rest and the click's delay.
void BM_RestOfOneAndAHalfSecondsWithAClick(benchmark::State& state) {
  lv::Screen::simulate(1920, 1080);
  auto form = lv::createWindow();
  form->Load();
  QCoreApplication::processEvents();
  QElapsedTimer wall;
  double clickedAt = -1, cpu = 0, restLasted = 0;
  form->Command1.onClick = [&] { clickedAt = wall.nsecsElapsed() * 1e-9; };
  int otherTicks = 0;
  lv::Timer other;
  other.onTimer = [&] { ++otherTicks; };
  other.setInterval(20);
  for (auto _ : state) {
    other.setEnabled(true);
    otherTicks = 0;
    clickedAt = -1;
    // The click arrives from outside the event thread, as the window system's would.
    std::thread pupil([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      QMetaObject::invokeMethod(
          form->Command1.widget(), [&] { form->Command1.click(); }, Qt::QueuedConnection);
      // A press that the input counter sees, as a real click's would be.
      QCoreApplication::postEvent(form->Command1.widget(),
                                  new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::NoButton,
                                                  Qt::NoButton, Qt::NoModifier));
    });
    const double cpu0 = cpuSeconds();
    wall.start();
    lv::clock().rest(1.5);
    restLasted = wall.nsecsElapsed() * 1e-9;
    cpu = cpuSeconds() - cpu0;
    pupil.join();
    state.SetIterationTime(restLasted);
    other.setEnabled(false);
  }
  state.counters["cpu_ms"] = cpu * 1000;
  state.counters["click_served_after_ms"] = clickedAt < 0 ? -1 : (clickedAt - 0.4) * 1000;
  state.counters["other_timer_ticks"] = otherTicks;
}
BENCHMARK(BM_RestOfOneAndAHalfSecondsWithAClick)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, true); }
