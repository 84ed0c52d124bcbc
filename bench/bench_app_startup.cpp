// Start-up to the first complete frame: the activity against a minimal Qt
// Widgets window, both started as whole processes in the same run, on the
// platform of the environment (Xvfb's display, or offscreen).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Runs the probe once; returns its resident memory in KiB.
long runProbe(const char* path) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid;
  char* argv[] = {const_cast<char*>(path), nullptr};
  if (posix_spawn(&pid, path, &actions, nullptr, argv, environ) != 0) std::abort();
  close(out[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  const auto at = text.find("rss_kib ");
  return at == std::string::npos ? 0 : std::atol(text.c_str() + at + 8);
}

void probe(benchmark::State& state, const char* path) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  long rss = 0;
  for (auto _ : state) rss = runProbe(path);
  state.counters["rss_MiB"] = static_cast<double>(rss) / 1024.0;
}

void BM_StartupMinimalQtWindow(benchmark::State& state) { probe(state, LV_PROBE_MINIMAL); }
void BM_StartupActivity(benchmark::State& state) { probe(state, LV_PROBE_ACTIVITY); }

}  // namespace

BENCHMARK(BM_StartupMinimalQtWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupActivity)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
