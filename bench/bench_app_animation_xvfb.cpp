// The cost of watching the animation, process and X server, as whole
// processes on an X server of their own (Xvfb, no window manager) at
// 1024 × 768, 1920 × 1080 and 3840 × 2160, and at the two larger sizes with
// the programs and the server pinned to two cores, as on a small school PC:
// the activity with its mode button clicked, against the references in the
// same run, a naive QPainter window the screen's size that paints all of
// itself every 20 ms and the same window at 800 × 600
// (probe_naive_animation.cpp), and a window the screen's size that
// repaints only a small square's old and new place (probe_least_repaint.cpp:
// what Qt and the server take at each frame whatever is painted, so that
// the activity's cost above it is its own). Each run watches SECONDS (20) after two to
// settle; the programs take turns, and the counters are medians over the
// runs, in percent of one core, with the activity's share of the
// references'. Beside them: the activity's resident memory at the end of
// its watch against an empty window the screen's size shown on the same
// server (probe_empty.cpp), and the longest piece of work of its event
// thread in CPU time (all one wake-up brings: a step, a repaint and its
// flush; the moments a message comes or goes included), with how many took
// more than 4 ms.
//
// LV_PROBE_ANIMATION_BEFORE names another build's activity probe, which
// then takes its turn in each round too: a change against what came before
// it, in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/processes.h"

namespace {

using lv::bench::Child;
using lv::bench::XServer;

struct Watch {
  double process = 0, server = 0;
  double rssMiB = 0, longestMs = 0, over4ms = 0;
};

// One watch of a probe on the server, on the processors of `cores` when
// some are given: its CPU and the server's, in percent of one core over
// the seconds watched, and what the probe says of itself.
std::optional<Watch> watch(const XServer& x, const std::string& cores, const char* probe, double seconds,
                           const char* size = nullptr) {
  std::vector<std::string> argv{probe, std::to_string(seconds)};
  if (size) argv.emplace_back(size);
  Child c(lv::bench::pinnedTo(cores, argv), x.environment());
  for (;;) {
    const auto l = c.line(30);
    if (!l) return std::nullopt;
    if (*l == "begin") break;
  }
  const double server0 = x.cpu();
  const auto end = c.line(seconds + 30);
  const double server = x.cpu() - server0;
  if (!end || end->rfind("end ", 0) != 0) return std::nullopt;
  double cpu = 0, wall = 0, longest = 0;
  long rss = 0, over = 0;
  // A probe of an older build may say only its CPU and wall time.
  if (std::sscanf(end->c_str(), "end %lf %lf %ld %lf %ld", &cpu, &wall, &rss, &longest, &over) < 2 || wall <= 0)
    return std::nullopt;
  c.wait();
  return Watch{100 * cpu / wall, 100 * server / wall, rss / 1024.0, longest, static_cast<double>(over)};
}

// The resident memory of a probe that shows its window, paints it and says
// "rss_kib N".
std::optional<double> shownMiB(const XServer& x, const std::string& probe) {
  Child c({probe}, x.environment());
  const auto l = c.line(30);
  long kib = 0;
  if (!l || std::sscanf(l->c_str(), "rss_kib %ld", &kib) != 1) return std::nullopt;
  c.wait();
  return kib / 1024.0;
}

void BM_AnimationUnderXvfb(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const std::string cores = state.range(2) ? lv::bench::twoCores() : std::string();
  if (state.range(2) && cores.empty()) {
    state.SkipWithError("fewer than two cores");
    return;
  }
  const char* env = std::getenv("SECONDS_WATCHED");
  const double seconds = env ? std::atof(env) : 20;
  XServer x(w, h, cores);
  if (!x.up()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  const char* before = std::getenv("LV_PROBE_ANIMATION_BEFORE");
  const bool withBefore = before && *before;
  std::vector<double> app, appServer, naive, naiveServer, small, smallServer, least, leastServer, old, oldServer;
  std::vector<double> rss, oldRss, empty, longest, oldLongest, over, oldOver;
  for (auto _ : state) {
    const auto a = watch(x, cores, LV_PROBE_ANIMATION, seconds);
    const auto n = watch(x, cores, LV_PROBE_NAIVE_ANIMATION, seconds);
    const auto s = watch(x, cores, LV_PROBE_NAIVE_ANIMATION, seconds, "800x600");
    const auto l = watch(x, cores, LV_PROBE_LEAST_REPAINT, seconds);
    const auto b = withBefore ? watch(x, cores, before, seconds) : a;
    const auto e = shownMiB(x, LV_PROBE_EMPTY);
    if (!a || !n || !s || !l || !b || !e) {
      state.SkipWithError("a probe did not report");
      return;
    }
    app.push_back(a->process);
    appServer.push_back(a->server);
    naive.push_back(n->process);
    naiveServer.push_back(n->server);
    small.push_back(s->process);
    smallServer.push_back(s->server);
    least.push_back(l->process);
    leastServer.push_back(l->server);
    old.push_back(b->process);
    oldServer.push_back(b->server);
    rss.push_back(a->rssMiB);
    oldRss.push_back(b->rssMiB);
    empty.push_back(*e);
    longest.push_back(a->longestMs);
    oldLongest.push_back(b->longestMs);
    over.push_back(a->over4ms);
    oldOver.push_back(b->over4ms);
  }
  using lv::bench::median;
  if (withBefore) {
    state.counters["before_cpu_pct"] = median(old);
    state.counters["before_xserver_pct"] = median(oldServer);
    state.counters["app_vs_before"] = median(app) / median(old);
    state.counters["xserver_vs_before"] = median(appServer) / median(oldServer);
    state.counters["before_rss_MiB"] = median(oldRss);
    state.counters["before_longest_cpu_ms"] = *std::max_element(oldLongest.begin(), oldLongest.end());
    state.counters["before_over_4ms"] = median(oldOver);
  }
  state.counters["app_cpu_pct"] = median(app);
  state.counters["app_xserver_pct"] = median(appServer);
  state.counters["naive_cpu_pct"] = median(naive);
  state.counters["naive_xserver_pct"] = median(naiveServer);
  state.counters["app_vs_naive"] = median(app) / median(naive);
  state.counters["xserver_vs_naive"] = median(appServer) / median(naiveServer);
  state.counters["ref800_cpu_pct"] = median(small);
  state.counters["ref800_xserver_pct"] = median(smallServer);
  state.counters["app_vs_ref800"] = median(app) / median(small);
  state.counters["least_cpu_pct"] = median(least);
  state.counters["least_xserver_pct"] = median(leastServer);
  state.counters["app_above_least_pct"] = median(app) - median(least);
  state.counters["app_cpu_pct_min"] = *std::min_element(app.begin(), app.end());
  state.counters["app_cpu_pct_max"] = *std::max_element(app.begin(), app.end());
  state.counters["app_rss_MiB"] = median(rss);
  state.counters["empty_rss_MiB"] = median(empty);
  state.counters["rss_vs_empty"] = median(rss) / median(empty);
  state.counters["longest_cpu_ms"] = *std::max_element(longest.begin(), longest.end());
  state.counters["over_4ms"] = median(over);
}
BENCHMARK(BM_AnimationUnderXvfb)
    ->ArgNames({"w", "h", "pinned"})
    ->Args({1024, 768, 0})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1})
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
