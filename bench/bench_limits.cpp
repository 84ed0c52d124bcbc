// The heaviest calls the component takes, each near the limits it accepts:
// reading the largest figures, a key command at the edge of the work budget,
// one step of a repetition, writing back, and one paint of the heaviest
// drawing at 1920 × 1080. Each should stay under 100 ms; the reference is
// one read and paint of the dissection figure.
//
// Then the figures built around the cost model (bench_limits_families.h),
// each at the largest size the component accepts, through the real widget
// at 3840 × 2160: the text sent, a whole paint, a drag of a point and its
// paint, a line sent. Each is told against a whole paint of the dissection
// through the same widget in the same run (vs_dissection), with the
// process's resident memory after it (rss_MB). Aim: every call, paint and
// drag at most 100 ms and 20 times the dissection's paint; at most 300 MB.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activity/dissection.h"
#include "bench/bench_limits_families.h"
#include "component/canvas.h"
#include "component/component.h"
#include "geometry/limits.h"
#include "geometry/sent_line.h"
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

// The figures built around the cost model, through the widget.

using Steady = std::chrono::steady_clock;
using lv::bench::Family;
using lv::bench::Measure;
using lv::component::Canvas;

constexpr int kWidth = 3840, kHeight = 2160;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The component on a widget of the classroom screen's size, shown and
// painted once.
struct Hosted {
  Component c;
  Canvas* w;
  explicit Hosted(const QString& text) : c(settingsOf(text)), w(static_cast<Canvas*>(c.widget())) {
    w->resize(kWidth, kHeight);
    w->show();
    QCoreApplication::processEvents();
  }
  ~Hosted() {
    w->hide();
    QCoreApplication::processEvents();
  }
  void paintWhole() {
    w->invalidateAll();
    w->repaint();
  }
};

double millis(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The reference: the dissection painted whole through the widget, the
// median of many paints, measured once a run.
double dissectionPaintMillis() {
  static const double ms = [] {
    Hosted h(lv::dissectionSettings().textedelafigure);
    std::vector<double> t;
    for (int i = 0; i < 31; ++i) {
      const auto a = Steady::now();
      h.paintWhole();
      t.push_back(millis(Steady::now() - a));
    }
    std::nth_element(t.begin(), t.begin() + 15, t.end());
    return t[15];
  }();
  return ms;
}

void DissectionThroughTheWidget(benchmark::State& state) {
  Hosted h(lv::dissectionSettings().textedelafigure);
  for (auto _ : state) {
    const auto a = Steady::now();
    h.paintWhole();
    state.SetIterationTime(std::chrono::duration<double>(Steady::now() - a).count());
  }
  state.counters["vs_dissection"] = 1;
  state.counters["rss_MB"] = residentMegabytes();
}

// Whether the component takes the family at size n: its figure reads (or,
// for a family of refused texts, is not refused for its length), and its
// line is carried out.
bool acceptedAt(const Family& f, int n) {
  QString error;
  const auto figure = lv::geometry::Figure::read(f.figure(n), &error);
  if (f.refused)
    return figure ||
           (!error.contains(QStringLiteral("ligne trop longue")) && !error.contains(QStringLiteral("texte trop long")));
  if (!figure) return false;
  if (f.setup)
    for (const QString& l : f.setup(n))
      if (lv::geometry::parseSentLine(*figure, l).kind == lv::geometry::SentLine::Kind::Error) return false;
  if (!f.line) return true;
  return lv::geometry::parseSentLine(*figure, f.line(n)).kind != lv::geometry::SentLine::Kind::Error;
}

// The largest size in [lo, hi] accepted, or 0; found once a run.
int largestAccepted(const Family& f) {
  static std::map<std::string, int> found;
  if (auto it = found.find(f.name); it != found.end()) return it->second;
  int best = 0;
  if (acceptedAt(f, f.lo)) {
    int lo = f.lo, hi = f.hi;  // lo accepted
    if (acceptedAt(f, hi)) lo = hi;
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      (acceptedAt(f, mid) ? lo : hi) = mid;
    }
    best = lo;
    // A family of refused texts is taken where it is refused.
    if (f.refused && lv::geometry::Figure::read(f.figure(best))) best = 0;
  }
  found[f.name] = best;
  return best;
}

const char* measureName(Measure m) {
  switch (m) {
    case Measure::Read:
      return "read";
    case Measure::Shown:
      return "shown";
    case Measure::Paint:
      return "paint";
    case Measure::Drag:
      return "drag";
    case Measure::Line:
      return "line";
  }
  return "";
}

void mouse(Canvas* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

void runFamily(benchmark::State& state, const Family& f, Measure m) {
  const double before = residentMegabytes();
  const int n = largestAccepted(f);
  if (n == 0) {
    state.SkipWithError("no size accepted");
    return;
  }
  const QString text = f.figure(n);
  const double reference = dissectionPaintMillis();
  std::unique_ptr<Hosted> h = std::make_unique<Hosted>(
      m == Measure::Read || m == Measure::Shown ? lv::dissectionSettings().textedelafigure : text);
  if (f.setup && m != Measure::Read && m != Measure::Shown) {
    for (const QString& l : f.setup(n)) h->c.executeligne(l);
    QCoreApplication::processEvents();
  }
  int point = -1;
  QPointF at;
  if (m == Measure::Drag) {
    const std::vector<int> movable = h->c.session().movablePoints();
    if (movable.empty()) {
      state.SkipWithError("no point to drag");
      return;
    }
    point = movable.front();
    at = h->w->focusRing(point).center();
    mouse(h->w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  const QString line = f.line ? f.line(n) : QString();
  double spent = 0, rss = 0;
  long runs = 0;
  for (auto _ : state) {
    const auto a = Steady::now();
    switch (m) {
      case Measure::Read:
        h->c.executeligne(text);
        break;
      case Measure::Shown:
        h->c.executeligne(text);
        QCoreApplication::processEvents();
        break;
      case Measure::Paint:
        h->paintWhole();
        break;
      case Measure::Drag:
        // Back and forth by a tenth of the screen, and the paint it asks.
        mouse(h->w, QEvent::MouseMove, at + QPointF(runs % 2 ? 0 : kWidth / 10.0, 0), Qt::LeftButton);
        QCoreApplication::processEvents();
        break;
      case Measure::Line:
        h->c.executeligne(line);
        break;
    }
    const double t = millis(Steady::now() - a);
    state.SetIterationTime(t / 1000);
    spent += t;
    ++runs;
    rss = std::max(rss, residentMegabytes());
    // What the call left to the event loop, outside the time.
    if (m == Measure::Read || m == Measure::Shown || m == Measure::Line) {
      if (m != Measure::Line) h->c.executeligne(lv::dissectionSettings().textedelafigure);
      QCoreApplication::processEvents();
    }
  }
  if (m == Measure::Drag) mouse(h->w, QEvent::MouseButtonRelease, at, Qt::NoButton);
  h.reset();
  const double mean = spent / static_cast<double>(std::max(runs, 1L));
  state.counters["n"] = n;
  state.counters["vs_dissection"] = mean / reference;
  state.counters["rss_MB"] = rss;
  state.counters["rss_growth_MB"] = rss - before;
}

void registerFamilies() {
  benchmark::RegisterBenchmark("CostModel/DissectionThroughTheWidget", DissectionThroughTheWidget)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  static const std::vector<Family> families = lv::bench::costModelFamilies();
  for (const Family& f : families)
    for (Measure m : f.measures)
      benchmark::RegisterBenchmark((std::string("CostModel/") + f.name + "/" + measureName(m)).c_str(),
                                   [&f, m](benchmark::State& state) { runFamily(state, f, m); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  QLoggingCategory::setFilterRules(QStringLiteral("lavoisette.*=false"));
  registerFamilies();
  return runQtBenchmarks(argc, argv);
}
