// What both start-up probes do once their window is up: wait until the
// window system shows it, paint it completely, report memory, exit.
#pragma once

#include <QApplication>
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

[[noreturn]] inline void firstFrameThenExit(QWidget* window) {
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window->repaint();  // painted and flushed before it returns
  QCoreApplication::processEvents();
  std::printf("rss_kib %ld\n", residentKiB());
  std::fflush(stdout);
  std::_Exit(0);
}
