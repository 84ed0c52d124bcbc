// The simulated clock: timers fire at their times, a rest lets time go by
// without timers but serves input, a late timer fires once and goes on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/runtime.h"

namespace lv {
namespace {

TEST(SimulatedClockTest, TimersFireAtTheirIntervalsInTimeOrder) {
  SimulatedClock c;
  std::vector<std::pair<char, double>> fired;
  c.startTimer(20, [&] { fired.emplace_back('a', c.now()); });
  c.startTimer(50, [&] { fired.emplace_back('b', c.now()); });
  c.advance(0.1);
  const std::vector<std::pair<char, double>> expected = {{'a', 0.02}, {'a', 0.04}, {'b', 0.05}, {'a', 0.06},
                                                         {'a', 0.08}, {'a', 0.1},  {'b', 0.1}};
  ASSERT_EQ(fired.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].first, expected[i].first) << i;
    EXPECT_NEAR(fired[i].second, expected[i].second, 1e-9) << i;
  }
}

TEST(SimulatedClockTest, ARestServesInputButLetsTimersRestThenALateTimerFiresOnce) {
  SimulatedClock c;
  int ticks = 0;
  std::vector<double> inputs;
  const TimerId t = c.startTimer(20, [&] { ++ticks; });
  c.postInput(0.7, [&] { inputs.push_back(c.now()); });
  c.rest(1.5);
  EXPECT_EQ(ticks, 0);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_DOUBLE_EQ(inputs[0], 0.7);
  EXPECT_DOUBLE_EQ(c.now(), 1.5);
  c.advance(0.0);
  EXPECT_EQ(ticks, 1);  // the late tick, once
  c.advance(0.02);
  EXPECT_EQ(ticks, 2);
  c.stopTimer(t);
  c.advance(1);
  EXPECT_EQ(ticks, 2);
}

TEST(SimulatedClockTest, ATickThatRestsDelaysTheOthersAndMayStopItself) {
  SimulatedClock c;
  int fast = 0, slow = 0;
  c.startTimer(20, [&] { ++fast; });
  TimerId slowId = 0;
  slowId = c.startTimer(1000, [&] {
    ++slow;
    c.rest(1.5);
    if (slow == 2) c.stopTimer(slowId);
  });
  c.advance(1.0);  // 50 fast ticks, then the slow one rests 1.5 s
  EXPECT_EQ(fast, 50);
  EXPECT_EQ(slow, 1);
  EXPECT_DOUBLE_EQ(c.now(), 2.5);
  c.advance(1.0);
  EXPECT_EQ(slow, 2);
  c.advance(10.0);
  EXPECT_EQ(slow, 2);
}

TEST(TimerControl, TheTimerControlRunsOnTheInstalledClockOnlyWhileEnabled) {
  SimulatedClock c;
  ScopedClock installed(c);
  {
    Timer t;
    int n = 0;
    t.onTimer = [&] { ++n; };
    t.setInterval(1000);
    c.advance(3);
    EXPECT_EQ(n, 0);
    t.setEnabled(true);
    c.advance(3);
    EXPECT_EQ(n, 3);
    t.setEnabled(false);
    c.advance(3);
    EXPECT_EQ(n, 3);
    t.setEnabled(true);
  }
  EXPECT_EQ(c.activeTimers(), 0);  // a destroyed timer stops
}

TEST(WaitingInput, GetInputStateSaysWhetherInputWaitsAndARestServesIt) {
  SimulatedClock c;
  ScopedClock installed(c);
  int served = 0;
  c.postInput(0.5, [&] { ++served; });
  EXPECT_EQ(GetInputState(), 0);
  // Time moves on by a rest too short to reach the input: not waiting yet.
  c.rest(0.25);
  EXPECT_EQ(GetInputState(), 0);
  EXPECT_EQ(served, 0);
  // A click that came while the program was busy waits until it is served.
  c.postInput(0.1, [&] { ++served; });
  EXPECT_NE(GetInputState(), 0);
  c.rest(0.5);
  EXPECT_EQ(served, 2);
  EXPECT_EQ(GetInputState(), 0);
}

}  // namespace
}  // namespace lv
