// The main of the benchmark programs that need a Qt application: offscreen
// unless the caller chose a platform (or, where asked, a display is there).
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/runtime.h"

inline int runQtBenchmarks(int argc, char** argv, bool displayIfThere = false) {
  if (!std::getenv("QT_QPA_PLATFORM") && !(displayIfThere && std::getenv("DISPLAY")))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  lv::Runtime::initialise();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
