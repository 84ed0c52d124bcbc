// lavoisette-figure --check on 100,000-line figure files: read from disk,
// decoded, read as a figure (or refused), the report made. The aim is an
// answer within a second; on this shared machine the times are also given
// against the reference of the same run, reading the same file and cutting
// it into lines, which any checker must do.
//
// --values is timed on the correct figure against the plain check.
//
// Four files of 100,000 lines: a correct figure at the reader's limits
// (6,000 free points with their values, 13,900 built points, 19,902 objects
// in all, short comment lines between them, under the million characters a
// text may hold), the same with a fault on its last object line (so that all
// of it is read before the refusal), a file where every line is at fault
// (the checker stops after twenty errors), and one of three million
// characters, refused whole.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "player/check.h"
#include "player/figure_file.h"

namespace {

constexpr int kLines = 100000;

QString largeFigure(bool brokenAtEnd) {
  QStringList lines{"Figure Grande", "Numéro de version: 1", "", "A point libre",
                    "   Objet libre A, coordonnées: 0, 0"};
  int points = 0, built = 0;
  while (lines.size() < kLines - 3) {
    if (points < 6000) {
      ++points;
      lines << QStringLiteral("P%1 point libre").arg(points)
            << QStringLiteral("   Objet libre P%1, coordonnées: %2, %3").arg(points).arg(points % 97).arg(points % 89);
    }
    if (built < 13900 && points > 1 && (built < points || points == 6000)) {
      ++built;
      lines
          << QStringLiteral("Q%1 milieu de [P%2,P%3]").arg(built).arg(1 + built % points).arg(1 + (built * 7) % points);
    }
    for (int c = 0; c < 4 && lines.size() < kLines - 3; ++c) lines << QStringLiteral("//");
  }
  lines << (brokenAtEnd ? QStringLiteral("Z milieu de [A,Y]") : QStringLiteral("Z = A + (1, 0)")) << ""
        << "Fin de la figure";
  return lines.join(u'\n');
}

// Lines of thirty characters: three million in all, beyond what a text may
// hold.
QString tooLong() {
  QStringList lines{"Figure Longue"};
  for (int i = 1; i < kLines - 1; ++i) lines << QStringLiteral("// une ligne de trente signes");
  lines << "Fin de la figure";
  return lines.join(u'\n');
}

QString allBroken() {
  QStringList lines{"Figure Cassée"};
  for (int i = 1; i < kLines - 1; ++i) lines << QStringLiteral("?");
  lines << "Fin de la figure";
  return lines.join(u'\n');
}

struct Files {
  QTemporaryDir dir;
  QString correct, brokenAtEnd, broken, longText;
  Files() {
    auto put = [&](const char* name, const QString& text) {
      const QString path = dir.filePath(QString::fromLatin1(name));
      QFile f(path);
      if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
      return path;
    };
    correct = put("correcte.fig", largeFigure(false));
    brokenAtEnd = put("fin.fig", largeFigure(true));
    broken = put("cassee.fig", allBroken());
    longText = put("longue.fig", tooLong());
  }
};

Files& files() {
  static Files f;
  return f;
}

void check(benchmark::State& state, const QString& path, bool ok, const lv::player::CheckOptions& options = {}) {
  for (auto _ : state) {
    const lv::player::CheckReport r = lv::player::checkFigureFile(path, options);
    if (r.ok != ok) state.SkipWithError("unexpected report");
    benchmark::DoNotOptimize(r);
  }
  const auto text = lv::player::readFigureFile(path, nullptr);
  state.counters["lines"] = static_cast<double>(text->count(u'\n') + 1);
  state.counters["chars"] = static_cast<double>(text->size());
}

void BM_ReadAndCutIntoLinesReference(benchmark::State& state) {
  for (auto _ : state) {
    auto text = lv::player::readFigureFile(files().correct, nullptr);
    benchmark::DoNotOptimize(text->split(u'\n'));
  }
}
BENCHMARK(BM_ReadAndCutIntoLinesReference)->Unit(benchmark::kMillisecond);

void BM_CheckCorrectFigure(benchmark::State& state) {
  check(state, files().correct, true);
  const lv::player::CheckReport r = lv::player::checkFigureFile(files().correct);
  state.SetLabel(r.out.value(1).trimmed().toStdString());
}
BENCHMARK(BM_CheckCorrectFigure)->Unit(benchmark::kMillisecond);

// --check --values: the same, and one line more for each of its 19,902
// objects; against BM_CheckCorrectFigure in the same run.
void BM_CheckCorrectFigureWithValues(benchmark::State& state) { check(state, files().correct, true, {true, {}, {}}); }
BENCHMARK(BM_CheckCorrectFigureWithValues)->Unit(benchmark::kMillisecond);

void BM_CheckFigureBrokenAtItsEnd(benchmark::State& state) { check(state, files().brokenAtEnd, false); }
BENCHMARK(BM_CheckFigureBrokenAtItsEnd)->Unit(benchmark::kMillisecond);

void BM_CheckFileBrokenEverywhere(benchmark::State& state) { check(state, files().broken, false); }
BENCHMARK(BM_CheckFileBrokenEverywhere)->Unit(benchmark::kMillisecond);

void BM_CheckFileTooLong(benchmark::State& state) { check(state, files().longText, false); }
BENCHMARK(BM_CheckFileTooLong)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
