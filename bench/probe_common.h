// What the probes do once their window is up. The start-up probes wait
// until the window system shows it, paint it completely, report memory and
// exit; the animation probes watch for a while and report their CPU time,
// their memory and the longest piece of work of their event thread.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

inline long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

inline void waitUntilShown(QWidget* window) {
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

[[noreturn]] inline void firstFrameThenExit(QWidget* window) {
  waitUntilShown(window);
  window->repaint();  // painted and flushed before it returns
  QCoreApplication::processEvents();
  std::printf("rss_kib %ld\n", residentKiB());
  std::fflush(stdout);
  std::_Exit(0);
}

inline double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The pieces of work of the event thread once it is watched: each from the
// moment the event loop wakes to the moment it goes back to wait (a step's
// timer, a repaint and its flush, all that comes at once), in seconds gone
// and in the thread's CPU seconds; the animation's pause at each end of a
// travel waits inside itself, and its rounds count one by one.
class WorkTimer {
 public:
  WorkTimer() {
    auto* d = QAbstractEventDispatcher::instance();
    if (!d) return;
    QObject::connect(d, &QAbstractEventDispatcher::awake, [this] {
      wall_.start();
      cpu_ = threadCpu();
    });
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] {
      if (!wall_.isValid()) return;
      const double ms = static_cast<double>(wall_.nsecsElapsed()) * 1e-6;
      longest_ = std::max(longest_, ms);
      longestCpu_ = std::max(longestCpu_, (threadCpu() - cpu_) * 1e3);
      if (ms > 4) ++over4ms_;
      wall_.invalidate();
    });
  }
  double longestMs() const { return longest_; }
  double longestCpuMs() const { return longestCpu_; }
  long over4ms() const { return over4ms_; }

 private:
  static double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  QElapsedTimer wall_;
  double cpu_ = 0, longest_ = 0, longestCpu_ = 0;
  long over4ms_ = 0;
};

// Two seconds of the event loop to settle, "begin", `seconds` more, then
// "end CPU WALL RSS LONGEST OVER4 LONGESTCPU": the CPU seconds used and the
// seconds gone meanwhile, the resident memory at the end in KiB, the
// longest piece of work in milliseconds, how many took more than 4 ms, and
// the most CPU milliseconds one took.
[[noreturn]] inline void watchFor(double seconds) {
  QTimer::singleShot(2000, [seconds] {
    std::printf("begin\n");
    std::fflush(stdout);
    auto* work = new WorkTimer;
    const double cpu0 = cpuSeconds();
    auto* wall = new QElapsedTimer;
    wall->start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [cpu0, wall, work] {
      std::printf("end %.4f %.4f %ld %.3f %ld %.3f\n", cpuSeconds() - cpu0,
                  static_cast<double>(wall->nsecsElapsed()) * 1e-9, residentKiB(), work->longestMs(), work->over4ms(),
                  work->longestCpuMs());
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
  QCoreApplication::exec();
  std::_Exit(1);
}
