// The player following its file: the time from the file saved to the
// figure it now holds painted in the window, on the real clock, through the
// system's notice of the change, the moment a change must stand, the read
// and the paint. Saved in place and renamed over it, as editors do; the
// reference of the same run sends the same text to the window's component
// and waits for the same paint, which is what a reload costs beyond the
// waiting. The aim is half a second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/qt_benchmark_main.h"
#include "player/player_window.h"

namespace {

QString exampleText() {
  QFile f(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../examples/perigal.fig")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The same figure, its handle h1 somewhere else each time.
QString variant(const QString& text, int n) {
  QString t = text;
  return t.replace(QStringLiteral("Objet libre h1, coordonnées: 8.5, 5"),
                   QStringLiteral("Objet libre h1, coordonnées: %1, 5").arg(8 + 0.01 * (n % 50)));
}

// Counts the paints of a widget.
struct Paints final : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

void put(const QString& path, const QString& text, bool renamed) {
  const QString target = renamed ? path + QStringLiteral(".tmp") : path;
  QFile f(target);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  f.write(text.toUtf8());
  f.close();
  if (renamed) std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData());
}

enum class How { InPlace, Renamed, SentReference };

void reload(benchmark::State& state, How how) {
  const QString text = exampleText();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("suivie.fig"));
  put(path, text, false);
  lv::player::PlayerWindow w(path, text);
  w.resize(900, 600);
  w.show();
  Paints paints;
  w.component().widget()->installEventFilter(&paints);
  bool reloaded = false;
  w.onReload = [&] { reloaded = true; };
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  int n = 0;
  for (auto _ : state) {
    const QString next = variant(text, ++n);
    // Let the last save's freshness pass first, so that each save is seen
    // by its own notice.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    reloaded = false;
    const int before = paints.count;
    QElapsedTimer t;
    t.start();
    if (how == How::SentReference) {
      w.component().executeligne(next);
      reloaded = true;
    } else {
      put(path, next, how == How::Renamed);
    }
    while ((!reloaded || paints.count == before) && t.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 2);
    state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) * 1e-9);
    if (!reloaded) state.SkipWithError("not read again within five seconds");
  }
}

void BM_SameTextSentAndPaintedReference(benchmark::State& state) { reload(state, How::SentReference); }
BENCHMARK(BM_SameTextSentAndPaintedReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SavedInPlaceToRepaint(benchmark::State& state) { reload(state, How::InPlace); }
BENCHMARK(BM_SavedInPlaceToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RenamedOverToRepaint(benchmark::State& state) { reload(state, How::Renamed); }
BENCHMARK(BM_RenamedOverToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
