// The cost of watching the animation, process and X server, as whole
// processes on an X server of their own (Xvfb, no window manager) at
// 1024 × 768, 1920 × 1080 and 3840 × 2160: the activity with its mode button
// clicked, against the reference in the same run, a naive QPainter window
// that paints all of itself every 20 ms (probe_naive_animation.cpp). Each
// run watches SECONDS (20) after two to settle; the two programs take turns,
// and the counters are medians over the runs, in percent of one core, with
// the activity's share of the reference's. LV_PROBE_ANIMATION_BEFORE names
// another build's activity probe, which then takes its turn in each round
// too: a change against what came before it, in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/processes.h"

namespace {

using lv::bench::Child;
using lv::bench::XServer;

struct Share {
  double process = 0, server = 0;
};

// One watch of a probe on the server: its CPU and the server's, in percent
// of one core over the seconds watched.
std::optional<Share> watch(const XServer& x, const char* probe, double seconds) {
  Child c({probe, std::to_string(seconds)}, x.environment());
  for (;;) {
    const auto l = c.line(30);
    if (!l) return std::nullopt;
    if (*l == "begin") break;
  }
  const double server0 = x.cpu();
  const auto end = c.line(seconds + 30);
  const double server = x.cpu() - server0;
  if (!end || end->rfind("end ", 0) != 0) return std::nullopt;
  double cpu = 0, wall = 0;
  if (std::sscanf(end->c_str(), "end %lf %lf", &cpu, &wall) != 2 || wall <= 0) return std::nullopt;
  c.wait();
  return Share{100 * cpu / wall, 100 * server / wall};
}

void BM_AnimationUnderXvfb(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const char* env = std::getenv("SECONDS_WATCHED");
  const double seconds = env ? std::atof(env) : 20;
  XServer x(w, h);
  if (!x.up()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  const char* before = std::getenv("LV_PROBE_ANIMATION_BEFORE");
  std::vector<double> app, appServer, naive, naiveServer, old, oldServer;
  for (auto _ : state) {
    const auto a = watch(x, LV_PROBE_ANIMATION, seconds);
    const auto n = watch(x, LV_PROBE_NAIVE_ANIMATION, seconds);
    const auto b = before && *before ? watch(x, before, seconds) : a;
    if (!a || !n || !b) {
      state.SkipWithError("a probe did not report");
      return;
    }
    app.push_back(a->process);
    appServer.push_back(a->server);
    naive.push_back(n->process);
    naiveServer.push_back(n->server);
    old.push_back(b->process);
    oldServer.push_back(b->server);
  }
  using lv::bench::median;
  if (before && *before) {
    state.counters["before_cpu_pct"] = median(old);
    state.counters["before_xserver_pct"] = median(oldServer);
    state.counters["app_vs_before"] = median(app) / median(old);
    state.counters["xserver_vs_before"] = median(appServer) / median(oldServer);
  }
  state.counters["app_cpu_pct"] = median(app);
  state.counters["app_xserver_pct"] = median(appServer);
  state.counters["naive_cpu_pct"] = median(naive);
  state.counters["naive_xserver_pct"] = median(naiveServer);
  state.counters["app_vs_naive"] = median(app) / median(naive);
  state.counters["xserver_vs_naive"] = median(appServer) / median(naiveServer);
  state.counters["app_cpu_pct_min"] = *std::min_element(app.begin(), app.end());
  state.counters["app_cpu_pct_max"] = *std::max_element(app.begin(), app.end());
}
BENCHMARK(BM_AnimationUnderXvfb)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
