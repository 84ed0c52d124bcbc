// One step of the animation as the window paints it: k goes up by one on
// the component's own 20 ms repetition, every object of the dissection is
// evaluated, and the canvas paints again the part the travelling piece
// touched, through Qt's paint event (offscreen: the window's pixels are an
// image). At three sizes of the figure, each against the reference of the
// same run: clearing a 1920 × 1080 image. Beside it, the same step painted
// whole, and the evaluation alone. Then one arrow key on a piece, with no
// screen reader and with one listening (what is said of the move, the
// figure's items told again), against the same reference: without a reader
// the step of k and the key pay nothing for what a reader would be told.
//
// And the step where the window holds the figure, at 1920 × 1080 and
// 3840 × 2160, over whole travels up and back as the animation makes them
// (messages coming and going included), against clearing the very pixels
// each step repaints, in the same run, and against a paint event that only
// clears them: the part of a step that is Qt's own; with the share of the
// steps shown again from the pictures of earlier travels, and the memory
// those take; and the steps where a message comes or goes alone.
//
// The program counts every allocation (operator new is replaced): a step
// in steady state allocates nothing in the engine, the damage or the
// painting of the figure; what Qt's paint event allocates of its own is
// counted apart.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "activity/dissection.h"
#include "component/canvas.h"
#include "component/component.h"
#include "platform/clock.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

const QString kKeyA = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche A");

// Microseconds to clear a 1920 × 1080 image: the median of many, measured
// once a run.
double clearMicros() {
  static const double micros = [] {
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> t;
    for (int i = 0; i < 301; ++i) {
      const auto a = Clock::now();
      img.fill(QColor(229, 229, 229));
      benchmark::DoNotOptimize(img.constBits());
      t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
    }
    std::nth_element(t.begin(), t.begin() + 150, t.end());
    return t[150];
  }();
  return micros;
}

void BM_ClearImage1920x1080(benchmark::State& state) {
  QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    img.fill(QColor(229, 229, 229));
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_ClearImage1920x1080)->Unit(benchmark::kMicrosecond);

// The component on a canvas of w × h, the pieces following k, the
// repetition of key A running on a simulated clock.
struct Animated {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  lv::component::Component c{lv::dissectionSettings()};
  QWidget* w = c.widget();
  Animated(int width, int height) {
    w->resize(width, height);
    w->show();
    c.executeligne("ka = 1");
    restart();
  }
  void restart() {
    c.executeligne("   Objet libre k, paramètre: 0");
    c.executeligne(kKeyA);
    QCoreApplication::processEvents();
  }
  // The k of the next step to come; the travel starts again at its end.
  void nextStep() {
    if (!c.repeating()) restart();
  }
};

void BM_StepOfK(benchmark::State& state) {
  Animated a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Steady state: the images, caches and glyphs of a whole travel made.
  for (int i = 0; i < 520; ++i) {
    a.nextStep();
    a.clock.advance(0.02);
    QCoreApplication::processEvents();
  }
  long stepAllocations = 0, paintAllocations = 0, steps = 0;
  Clock::duration spent{};
  for (auto _ : state) {
    a.nextStep();
    const auto t0 = Clock::now();
    const long n0 = g_allocations.load();
    a.clock.advance(0.02);  // evaluate, damage, mark
    const long n1 = g_allocations.load();
    QCoreApplication::processEvents();  // the paint event
    const long n2 = g_allocations.load();
    spent += Clock::now() - t0;
    stepAllocations += n1 - n0;
    paintAllocations += n2 - n1;
    ++steps;
  }
  const double micros = std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(steps);
  state.counters["vs_clear_1080p"] = micros / clearMicros();
  state.counters["allocs_step"] = static_cast<double>(stepAllocations) / static_cast<double>(steps);
  state.counters["allocs_paint_event"] = static_cast<double>(paintAllocations) / static_cast<double>(steps);
}

// The same step with the whole figure painted, as before the canvas kept
// its pixels: evaluate, then paint all of an image of that size.
void BM_StepOfKPaintedWhole(benchmark::State& state) {
  Animated a(64, 64);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  Clock::duration spent{};
  long steps = 0;
  for (auto _ : state) {
    a.nextStep();
    const auto t0 = Clock::now();
    a.clock.advance(0.02);
    QPainter qp(&img);
    a.c.paint(qp, QRectF(0, 0, width, height));
    qp.end();
    benchmark::DoNotOptimize(img.constBits());
    spent += Clock::now() - t0;
    ++steps;
  }
  state.counters["vs_clear_1080p"] =
      std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(steps) / clearMicros();
}

// The figure where the window lays it out on a screen of 1920 × 1080
// (1076 × 718 at (372, 129)), or twice that: a child of a window the
// screen's size, as the activity holds it. The travel goes up with key A
// and back with key B, as the animation's watch makes it go.
struct InTheWindow {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  QWidget window;
  lv::component::Component c{lv::dissectionSettings()};
  QWidget* w = c.widget();
  bool up = true;
  InTheWindow(int screenWidth, int screenHeight) {
    const int s = screenWidth / 1920;
    window.resize(screenWidth, screenHeight);
    w->setParent(&window);
    w->setGeometry(372 * s, 129 * s, 1076 * s, 718 * s);
    window.show();
    c.executeligne("ka = 1");
    c.executeligne("   Objet libre k, paramètre: 0");
    QCoreApplication::processEvents();
  }
  void nextStep() {
    if (c.repeating()) return;
    c.executeligne(QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche ") + (up ? "A" : "B"));
    up = !up;
  }
  // One step, timed alone; before it `elsewhere`, when not empty, is
  // walked through, so that the step meets caches gone cold.
  Clock::duration timedStep(std::vector<unsigned char>& elsewhere, unsigned& sum) {
    nextStep();
    for (size_t i = 0; i < elsewhere.size(); i += 64) sum += elsewhere[i]++;
    const auto t0 = Clock::now();
    clock.advance(0.02);
    QCoreApplication::processEvents();
    return Clock::now() - t0;
  }
  // Steady state: two travels up and back made, step by step; the first
  // makes the shapes kept along them, the second keeps the steps' pictures.
  void travelUpAndBackTwice() {
    for (int i = 0; i < 2 * 1020; ++i) {
      nextStep();
      clock.advance(0.02);
      QCoreApplication::processEvents();
    }
  }
};

// The region of each paint event of a widget, as it came.
struct PaintedRegions : QObject {
  std::vector<QRegion> regions;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
    return false;
  }
};

// Microseconds to clear the regions one after the other with one colour, as
// a QPainter on an image of the canvas's size does it, each once as the
// steps painted them: from memory that the caches do not hold (the images
// taken in turn are larger together than the processor's caches), as a
// step 20 ms after the last finds it, or from the same image again and
// again. The median of a few rounds.
double clearRegionsMicros(QSize size, const std::vector<QRegion>& regions, bool cold) {
  const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
  const int images = cold ? static_cast<int>(std::clamp<qsizetype>((qsizetype(96) << 20) / bytes + 1, 2, 64)) : 1;
  std::vector<QImage> img(static_cast<size_t>(images), QImage(size, QImage::Format_RGB32));
  std::vector<std::unique_ptr<QPainter>> qp;
  for (QImage& i : img) {
    i.fill(Qt::white);
    qp.push_back(std::make_unique<QPainter>(&i));
  }
  const QColor grey(229, 229, 229);
  std::vector<double> rounds;
  for (int k = 0; k < 5; ++k) {
    double total = 0;
    size_t n = 0;
    for (const QRegion& region : regions) {
      QPainter& p = *qp[n++ % qp.size()];
      const auto t0 = Clock::now();
      for (const QRect& r : region) p.fillRect(r, grey);
      total += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    rounds.push_back(total);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

// A widget that only clears what it is asked to paint: Qt's own cost of a
// paint event of a region, painting included.
struct ClearOnly : QWidget {
  void paintEvent(QPaintEvent* e) override {
    QPainter qp(this);
    for (const QRect& r : e->region()) qp.fillRect(r, QColor(229, 229, 229));
  }
};

void BM_StepInTheWindow(benchmark::State& state) {
  InTheWindow a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  a.travelUpAndBackTwice();
  PaintedRegions painted;
  a.w->installEventFilter(&painted);
  Clock::duration spent{};
  long steps = 0, stepAllocations = 0;
  double pixels = 0;
  for (auto _ : state) {
    a.nextStep();
    const auto t0 = Clock::now();
    const long n0 = g_allocations.load();
    a.clock.advance(0.02);
    QCoreApplication::processEvents();
    stepAllocations += g_allocations.load() - n0;
    spent += Clock::now() - t0;
    ++steps;
  }
  a.w->removeEventFilter(&painted);
  for (const QRegion& r : painted.regions)
    for (const QRect& rect : r) pixels += double(rect.width()) * rect.height();
  // The canvas's regions are its own; where they lie in the window does
  // not change what clearing them costs.
  const double cold = clearRegionsMicros(a.w->size(), painted.regions, true);
  const double hot = clearRegionsMicros(a.w->size(), painted.regions, false);
  // The same regions asked of a widget in the canvas's place that clears
  // them and does nothing else.
  ClearOnly floor;
  floor.setParent(&a.window);
  floor.setAttribute(Qt::WA_OpaquePaintEvent);
  floor.setGeometry(a.w->geometry());
  a.w->hide();
  floor.show();
  QCoreApplication::processEvents();
  const auto f0 = Clock::now();
  for (const QRegion& r : painted.regions) {
    floor.update(r);
    QCoreApplication::processEvents();
  }
  const double floorMicros = std::chrono::duration<double, std::micro>(Clock::now() - f0).count();
  const double micros = std::chrono::duration<double, std::micro>(spent).count();
  const auto perStep = [&](double v) { return v / static_cast<double>(steps); };
  state.counters["px_repainted_step"] = perStep(pixels);
  state.counters["clear_region_us"] = perStep(cold);
  state.counters["clear_region_hot_us"] = perStep(hot);
  state.counters["clear_only_paint_event_us"] = floorMicros / static_cast<double>(painted.regions.size());
  state.counters["vs_clear_region"] = micros / cold;
  state.counters["vs_clear_region_hot"] = micros / hot;
  state.counters["allocs_step"] = perStep(static_cast<double>(stepAllocations));
  const auto& pictures = static_cast<lv::component::Canvas*>(a.w)->renderer().pictures();
  state.counters["steps_shown_again"] = static_cast<double>(pictures.shown()) / static_cast<double>(steps);
  state.counters["pictures_MiB"] = static_cast<double>(pictures.bytes()) / (1 << 20);
}

// One step as the window meets it 20 ms after the last: what the step
// reads and writes is no longer in the processor's caches (other programs
// and the display server ran meanwhile). Before each step, memory larger
// than the caches is walked through; only the step is timed.
void BM_StepInTheWindowFromColdCaches(benchmark::State& state) {
  InTheWindow a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  a.travelUpAndBackTwice();
  std::vector<unsigned char> elsewhere(size_t(48) << 20, 1);
  unsigned sum = 0;
  Clock::duration spent{};
  long steps = 0;
  for (auto _ : state) {
    spent += a.timedStep(elsewhere, sum);
    ++steps;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["step_cold_us"] =
      std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(steps);
}

// The animation's first travel up, as a pupil sees it after the click:
// each piece, on its way for the first time, has the shapes of its every
// place made; then the same travel again, after the way back, blended from
// what the first made, each step's picture kept. The mean step of each,
// timed alone; with cold:1, memory larger than the caches walked through
// before each step, as the window meets a step 20 ms after the last.
void BM_FirstTravelUp(benchmark::State& state) {
  const bool cold = state.range(2) != 0;
  std::vector<unsigned char> elsewhere(cold ? size_t(48) << 20 : 0, 1);
  unsigned sum = 0;
  Clock::duration first{}, again{};
  long travels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    InTheWindow a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto travel = [&](Clock::duration& spent) {
      for (int i = 0; i < 510; ++i) spent += a.timedStep(elsewhere, sum);
    };
    state.ResumeTiming();
    travel(first);
    Clock::duration back{};
    travel(back);
    travel(again);
    ++travels;
  }
  benchmark::DoNotOptimize(sum);
  const auto perStep = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / (510.0 * static_cast<double>(travels));
  };
  state.counters["first_up_step_us"] = perStep(first);
  state.counters["again_up_step_us"] = perStep(again);
}
BENCHMARK(BM_FirstTravelUp)
    ->ArgNames({"", "", "cold"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The step that brings the last piece in, and the message with it, and the
// step back that takes them away, where the window holds the figure: the
// longest of them, the first time (the message's look made) and after.
void BM_MessageComesAndGoesInTheWindow(benchmark::State& state) {
  InTheWindow a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  a.c.executeligne("   Objet libre k, paramètre: 499");
  QCoreApplication::processEvents();
  const QString key = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche ");
  auto step = [&](const char* k) {
    const auto t0 = Clock::now();
    a.c.executeligne(key + k);
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  const double first = std::max(step("K"), step("L"));
  double longest = 0;
  for (auto _ : state) longest = std::max({longest, step("K"), step("L")});
  state.counters["first_ms"] = first;
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_MessageComesAndGoesInTheWindow)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// Every step of the animation's whole cycle, up and back, where the window
// holds the figure: the mean and the longest of the first cycle (each
// piece's first travel, the messages' looks made), the mean of the second
// (the steps' pictures kept) and the mean and the longest of a cycle after,
// and the step at which each longest came (0 to 499 up, 500 on back).
void BM_StepsOfACycle(benchmark::State& state) {
  InTheWindow a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  struct Cycle {
    double mean = 0, longest = 0, at = 0;
  };
  auto cycle = [&] {
    Cycle c;
    constexpr int kSteps = 1002;
    for (int i = 0; i < kSteps; ++i) {
      a.nextStep();
      const auto t0 = Clock::now();
      a.clock.advance(0.02);
      QCoreApplication::processEvents();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      c.mean += ms / kSteps;
      if (ms > c.longest) {
        c.longest = ms;
        c.at = i;
      }
    }
    return c;
  };
  const Cycle first = cycle();
  const Cycle second = cycle();
  Cycle after;
  for (auto _ : state) after = cycle();
  state.counters["first_cycle_mean_us"] = first.mean * 1e3;
  state.counters["first_cycle_longest_ms"] = first.longest;
  state.counters["first_cycle_longest_at_step"] = first.at;
  state.counters["second_cycle_mean_us"] = second.mean * 1e3;
  state.counters["mean_us"] = after.mean * 1e3;
  state.counters["longest_ms"] = after.longest;
  state.counters["longest_at_step"] = after.at;
}
BENCHMARK(BM_StepsOfACycle)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_EvaluateOnly(benchmark::State& state) {
  Animated a(64, 64);
  a.w->hide();
  for (auto _ : state) {
    a.nextStep();
    a.clock.advance(0.02);
  }
}

// A plain arrow on the first piece, to the right then back, as the canvas
// takes it from Qt, and its paint event; the activity's figure at rest.
void BM_ArrowKey(benchmark::State& state) {
  const bool reader = state.range(0) != 0;
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  lv::component::Component c{lv::dissectionSettings()};
  auto* canvas = static_cast<lv::component::Canvas*>(c.widget());
  canvas->resize(1500, 1000);
  canvas->show();
  QApplication::setActiveWindow(canvas);
  canvas->focusPoint(c.figure().find(QStringLiteral("c01")));
  if (reader) QAccessible::setActive(true);
  auto press = [&, k = 0]() mutable {
    QKeyEvent e(QEvent::KeyPress, k++ % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(canvas, &e);
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 50; ++i) press();
  Clock::duration spent{};
  long keys = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    press();
    spent += Clock::now() - t0;
    ++keys;
  }
  if (reader) QAccessible::setActive(false);
  state.counters["vs_clear_1080p"] =
      std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(keys) / clearMicros();
  state.counters["said"] = canvas->announcement().isEmpty() ? 0 : 1;
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});
  b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_StepOfK)->Apply(sizes);
BENCHMARK(BM_StepOfKPaintedWhole)->Apply(sizes);
BENCHMARK(BM_StepInTheWindow)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StepInTheWindowFromColdCaches)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EvaluateOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArrowKey)
    ->ArgName("reader")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
