// Start-up to the first complete frame, as whole processes taking turns in
// the same run: the activity against a window showing one word-wrapped
// label and against an empty window, on an X server of their own at
// 1920 × 1080 (Xvfb, no window manager; offscreen where there is none).
// The counters are the medians of the wall times and the activity's ratios
// to the two references; LV_PROBE_ACTIVITY names another build's probe, to
// compare a change with what came before it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/processes.h"

namespace {

using lv::bench::Child;
using lv::bench::median;

struct Run {
  double wall = 0, cpu = 0;
  long rssKiB = 0;
};

Run start(const char* probe, const std::vector<std::string>& env) {
  Child c({probe}, env);
  long rss = 0;
  while (const auto l = c.line(30))
    if (l->rfind("rss_kib ", 0) == 0) rss = std::atol(l->c_str() + 8);
  c.wait();
  return {c.wall(), c.cpu(), rss};
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  lv::bench::XServer x(1920, 1080);
  const std::vector<std::string> env = x.up() ? x.environment() : std::vector<std::string>{"QT_QPA_PLATFORM=offscreen"};
  const char* other = std::getenv("LV_PROBE_ACTIVITY");
  const char* activity = other && *other ? other : LV_PROBE_ACTIVITY;
  start(LV_PROBE_EMPTY, env);  // the font caches and the libraries warm
  std::vector<double> app, label, empty, appCpu, labelCpu;
  long rss = 0;
  for (auto _ : state) {
    const Run e = start(LV_PROBE_EMPTY, env), l = start(LV_PROBE_LABEL, env), a = start(activity, env);
    empty.push_back(e.wall);
    label.push_back(l.wall);
    app.push_back(a.wall);
    appCpu.push_back(a.cpu);
    labelCpu.push_back(l.cpu);
    rss = a.rssKiB;
  }
  state.counters["app_ms"] = 1000 * median(app);
  state.counters["label_ms"] = 1000 * median(label);
  state.counters["empty_ms"] = 1000 * median(empty);
  state.counters["app_vs_label"] = median(app) / median(label);
  state.counters["app_vs_empty"] = median(app) / median(empty);
  state.counters["app_cpu_vs_label"] = median(appCpu) / median(labelCpu);
  state.counters["app_rss_MiB"] = static_cast<double>(rss) / 1024.0;
  state.counters["on_xvfb"] = x.up() ? 1 : 0;
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
