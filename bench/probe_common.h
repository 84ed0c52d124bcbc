// What the probes do once their window is up. The start-up probes wait
// until the window system shows it, paint it completely, report memory and
// exit; the animation probes watch for a while and report their CPU time.
#pragma once

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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

// Two seconds of the event loop to settle, "begin", `seconds` more, then
// "end CPU WALL": the CPU seconds used and the seconds gone meanwhile.
[[noreturn]] inline void watchFor(double seconds) {
  QTimer::singleShot(2000, [seconds] {
    std::printf("begin\n");
    std::fflush(stdout);
    const double cpu0 = cpuSeconds();
    auto* wall = new QElapsedTimer;
    wall->start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [cpu0, wall] {
      std::printf("end %.4f %.4f\n", cpuSeconds() - cpu0, static_cast<double>(wall->nsecsElapsed()) * 1e-9);
      std::fflush(stdout);
      std::_Exit(0);
    });
  });
  QCoreApplication::exec();
  std::_Exit(1);
}
