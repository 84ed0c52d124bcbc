// The heaviest calls the component takes, each near the limits it accepts:
// reading the largest figures, a key command at the edge of the work budget,
// one step of a repetition, writing back, and one paint of the heaviest
// drawing at 1920 × 1080. Each should stay under 100 ms; the reference is
// one read and paint of the dissection figure.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include "activity/dissection.h"
#include "component/component.h"
#include "geometry/limits.h"
#include "platform/clock.h"
#include "tests/geometry/figures.h"

namespace {

using lv::component::Component;
namespace t = lv::geometry::test;

lv::ComponentSettings settingsOf(const QString& text) { return {text, 15066597, {}, {}, {}}; }

// A figure past the limits is refused: say so rather than time an empty one.
bool accepted(benchmark::State& state, const QString& text) {
  QString error;
  if (lv::geometry::Figure::read(text, &error)) return true;
  state.SkipWithError(error.toUtf8().constData());
  return false;
}

void paint(const Component& c, QImage& img) {
  QPainter qp(&img);
  c.paint(qp, QRectF(0, 0, img.width(), img.height()));
  qp.end();
  benchmark::DoNotOptimize(img.constBits());
}

// The reference: the dissection figure read, then painted.
void Dissection(benchmark::State& state) {
  const lv::ComponentSettings s = lv::dissectionSettings();
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    Component c(s);
    paint(c, img);
  }
}
BENCHMARK(Dissection)->Unit(benchmark::kMillisecond);

void ReadChainedNumbers(benchmark::State& state) {
  const QString text = t::chainedNumbers(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) benchmark::DoNotOptimize(lv::geometry::Figure::read(text));
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(ReadChainedNumbers)->Arg(5000)->Arg(15000)->Unit(benchmark::kMillisecond);

void ReadCommands(benchmark::State& state) {
  const QString text = t::manyCommands(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(lv::geometry::Figure::read(text));
}
BENCHMARK(ReadCommands)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Points written one after the other, cut by trying names, up to the budget
// of tries: one point "b" and polygons of 4,096 of it.
void ReadConcatenatedNames(benchmark::State& state) {
  QStringList objects{QStringLiteral("b point libre"), QStringLiteral("   Objet libre b, coordonnées: 0, 0")};
  for (int j = 0; j < 3; ++j) objects << QStringLiteral("q%1 polygone ").arg(j) + QString(4096, u'b');
  const QString text = t::figureText(objects);
  if (!accepted(state, text)) return;
  for (auto _ : state) benchmark::DoNotOptimize(lv::geometry::Figure::read(text));
}
BENCHMARK(ReadConcatenatedNames)->Unit(benchmark::kMillisecond);

// One run of key K with its 200 commands on 5,000 chained numbers: every
// command is followed by an evaluation of the whole figure.
void KeyOnChainedNumbers(benchmark::State& state) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  Component c(settingsOf(t::chainedNumbers(5000, 200)));
  const QString line =
      QStringLiteral("Exécuter %1 fois la ou les commandes associées à la touche K").arg(state.range(0));
  for (auto _ : state) c.executeligne(line);
  state.counters["runs"] = static_cast<double>(state.range(0));
}
BENCHMARK(KeyOnChainedNumbers)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

// One step of a repetition on the heaviest figure a pass may evaluate: one
// command, then the whole figure.
void StepOnTheHeaviestFigure(benchmark::State& state) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  const QString text = t::chainedNumbers(static_cast<int>(lv::geometry::kMaxPassCost / 4) - 1, 1);
  if (!accepted(state, text)) return;
  Component c(settingsOf(text));
  const QString line = QStringLiteral("Exécuter 1 fois la ou les commandes associées à la touche K");
  for (auto _ : state) c.executeligne(line);
}
BENCHMARK(StepOnTheHeaviestFigure)->Unit(benchmark::kMillisecond);

void WriteChainedNumbers(benchmark::State& state) {
  Component c(settingsOf(t::chainedNumbers(static_cast<int>(state.range(0)), 0)));
  for (auto _ : state) benchmark::DoNotOptimize(c.textecourant());
}
BENCHMARK(WriteChainedNumbers)->Arg(5000)->Arg(15000)->Unit(benchmark::kMillisecond);

void PaintFilledTriangles(benchmark::State& state) {
  const QString text = t::filledTriangles(static_cast<int>(state.range(0)));
  if (!accepted(state, text)) return;
  Component c(settingsOf(text));
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) paint(c, img);
  state.counters["drawn"] = static_cast<double>(c.figure().size());
}
BENCHMARK(PaintFilledTriangles)->Arg(100)->Arg(1000)->Arg(14990)->Unit(benchmark::kMillisecond);

void PaintNamedPoints(benchmark::State& state) {
  const QString text = t::namedPoints(static_cast<int>(state.range(0)));
  if (!accepted(state, text)) return;
  Component c(settingsOf(text));
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) paint(c, img);
  state.counters["drawn"] = static_cast<double>(c.figure().size());
}
BENCHMARK(PaintNamedPoints)->Arg(1000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);

void PaintCrossingSegments(benchmark::State& state) {
  const QString text = t::crossingSegments(static_cast<int>(state.range(0)));
  if (!accepted(state, text)) return;
  Component c(settingsOf(text));
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) paint(c, img);
}
BENCHMARK(PaintCrossingSegments)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void PaintZigzagOutline(benchmark::State& state) {
  const QString text = t::zigzagOutline(static_cast<int>(state.range(0)));
  if (!accepted(state, text)) return;
  Component c(settingsOf(text));
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) paint(c, img);
}
BENCHMARK(PaintZigzagOutline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QLoggingCategory::setFilterRules(QStringLiteral("lavoisette.*=false"));
  return runQtBenchmarks(argc, argv);
}
