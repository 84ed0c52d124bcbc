// Shared main of the test programs: an offscreen application unless the
// caller chose a platform, then GoogleTest.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/runtime.h"

int main(int argc, char** argv) {
  // Without a platform from the caller (CTest's discovery runs the program
  // bare): the frameless offscreen screen the tests are written for.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || std::string(platform) == "offscreen") setenv("QT_QPA_PLATFORM", LV_OFFSCREEN, 1);
  lv::Runtime::beforeApplication();
  QApplication app(argc, argv);
  lv::Runtime::initialise();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
