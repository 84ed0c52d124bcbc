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

// The pieces of work of the event thread once it is watched: the thread's
// CPU time from one moment the event loop is about to wait to the next, all
// that one wake-up brings (a step's timer, a repaint and its flush), the
// waiting itself costing none. (With Qt's GLib event loop the waiting and
// the events served after it lie in one call, so no wall time is told.)
class WorkTimer {
 public:
  WorkTimer() {
    auto* d = QAbstractEventDispatcher::instance();
    if (!d) return;
    last_ = threadCpu();
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] {
      const double now = threadCpu(), ms = (now - last_) * 1e3;
      last_ = now;
      longest_ = std::max(longest_, ms);
      if (ms > 4) ++over4ms_;
    });
  }
  double longestMs() const { return longest_; }
  long over4ms() const { return over4ms_; }

 private:
  static double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  double last_ = 0, longest_ = 0;
  long over4ms_ = 0;
};

// Two seconds of the event loop to settle, "begin", `seconds` more, then
// "end CPU WALL RSS LONGEST OVER4": the CPU seconds used and the seconds
// gone meanwhile, the resident memory at the end in KiB, the longest piece
// of work in CPU milliseconds and how many took more than 4 ms.
[[noreturn]] inline void watchFor(double seconds) {
  QTimer::singleShot(2000, [seconds] {
    std::printf("begin\n");
    std::fflush(stdout);
    auto* work = new WorkTimer;
    const double cpu0 = cpuSeconds();
    auto* wall = new QElapsedTimer;
    wall->start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [cpu0, wall, work] {
      std::printf("end %.4f %.4f %ld %.3f %ld\n", cpuSeconds() - cpu0, static_cast<double>(wall->nsecsElapsed()) * 1e-9,
                  residentKiB(), work->longestMs(), work->over4ms());
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
  QCoreApplication::exec();
  std::_Exit(1);
}
