// Time, timers and the serving of waiting input: the one part of the runtime
// that tests replace. The real clock runs on Qt's event loop; the simulated
// one moves only when a test tells it to, so ten seconds of animation take
// milliseconds and every run is the same.
#pragma once

#include <functional>
#include <map>
#include <vector>

namespace lv {

using TimerId = int;

class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since an arbitrary origin; never goes back.
  virtual double now() const = 0;

  // A repeating timer: tick runs every intervalMs on the event thread until
  // stopped. A tick may stop its own timer or start others.
  virtual TimerId startTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId id) = 0;

  // Whether mouse or keyboard input waits to be served.
  virtual bool inputWaiting() = 0;

  // Lets `seconds` go by without firing any timer, serving waiting input as
  // it comes, and without keeping a core busy. Returns when the time is up.
  virtual void rest(double seconds) = 0;
};

// The clock every object of the runtime uses. Defaults to the real clock.
Clock& clock();

// Installs another clock (a test's SimulatedClock) for its own lifetime, then
// puts back the one installed before, however the scope is left (a failed
// assertion included). Timers already started stay on the clock that started
// them.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& c);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

// A clock for tests: time stands still until advance() or rest() moves it.
class SimulatedClock final : public Clock {
 public:
  double now() const override { return static_cast<double>(now_) * 1e-6; }
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  bool inputWaiting() override;
  void rest(double seconds) override;

  // Moves time on by `seconds`, firing each timer and each posted input at
  // its own time, in time order. A timer late because of a rest fires once
  // and then keeps its interval from then on, as Qt's timers do.
  void advance(double seconds);
  // Simulated user input (a click, a key) arriving at absolute time `at`.
  void postInput(double at, std::function<void()> input);
  bool isActive(TimerId id) const { return timers_.count(id) != 0; }
  int activeTimers() const { return static_cast<int>(timers_.size()); }
  // Timers started since the clock was made, stopped ones included.
  int startedTimers() const { return nextId_ - 1; }

 private:
  // Time in whole microseconds, so that intervals add up without drift.
  using Micros = long long;
  static Micros micros(double seconds);
  struct Timer {
    Micros interval;
    Micros due;
    std::function<void()> tick;
  };
  struct Input {
    Micros at;
    std::function<void()> run;
  };
  bool runNextUntil(Micros limit, bool timersToo);

  Micros now_ = 0;
  TimerId nextId_ = 1;
  std::map<TimerId, Timer> timers_;
  std::vector<Input> inputs_;
};

}  // namespace lv
