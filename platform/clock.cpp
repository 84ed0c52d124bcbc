#include "platform/clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lv {

namespace {

// Counts mouse-button and key presses as they enter the application, so that
// "is input waiting" can be answered without a query Qt does not offer.
class InputCounter final : public QObject {
 public:
  std::atomic<long> presses{0};

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::TouchBegin:
        ++presses;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, e);
  }
};

class QtClock final : public Clock {
 public:
  QtClock() { elapsed_.start(); }

  double now() const override { return static_cast<double>(elapsed_.nsecsElapsed()) * 1e-9; }

  TimerId startTimer(int intervalMs, std::function<void()> tick) override {
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->setInterval(intervalMs);
    const TimerId id = nextId_++;
    QObject::connect(timer.get(), &QTimer::timeout, [this, id, tick = std::move(tick)] {
      ticking_.push_back(id);
      tick();
      ticking_.pop_back();
    });
    timer->start();
    timers_[id] = std::move(timer);
    return id;
  }

  void stopTimer(TimerId id) override {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    // A timer whose tick is running is deleted once the tick has returned;
    // any other at once, so that timers started and stopped many times over
    // before the event loop runs again do not pile up.
    if (std::find(ticking_.begin(), ticking_.end(), id) != ticking_.end()) it->second.release()->deleteLater();
    timers_.erase(it);
  }

  bool inputWaiting() override {
    installFilter();
    return counter_->presses.load() != seen_;
  }

  void rest(double seconds) override {
    installFilter();
    const double deadline = now() + seconds;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // A helper thread wakes the dispatcher at the deadline, so that the wait
    // below needs no timer of the event loop, which must rest meanwhile.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread waker([&] {
      std::unique_lock<std::mutex> lock(m);
      const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      cv.wait_until(lock, until, [&] { return done; });
      if (dispatcher) dispatcher->wakeUp();
    });
    long before = counter_->presses.load();
    while (now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers |
                                      QEventLoop::WaitForMoreEvents);
      const long presses = counter_->presses.load();
      if (presses != before) {
        // Input came: serve everything that waits, as a pending-events call would.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        before = counter_->presses.load();
      }
    }
    // What came during the rest has been served.
    seen_ = counter_->presses.load();
    {
      std::lock_guard<std::mutex> lock(m);
      done = true;
    }
    cv.notify_all();
    waker.join();
  }

 private:
  void installFilter() {
    if (!counter_) {
      counter_ = std::make_unique<InputCounter>();
      if (auto* app = QCoreApplication::instance()) app->installEventFilter(counter_.get());
    }
  }

  QElapsedTimer elapsed_;
  TimerId nextId_ = 1;
  std::map<TimerId, std::unique_ptr<QTimer>> timers_;
  std::vector<TimerId> ticking_;  // the timers whose ticks are running, innermost last
  std::unique_ptr<InputCounter> counter_;
  long seen_ = 0;
};

Clock* g_override = nullptr;

}  // namespace

Clock& clock() {
  if (g_override) return *g_override;
  static QtClock real;
  return real;
}

ScopedClock::ScopedClock(Clock& c) : previous_(g_override) { g_override = &c; }
ScopedClock::~ScopedClock() { g_override = previous_; }

// ---------------------------------------------------------------------------

SimulatedClock::Micros SimulatedClock::micros(double seconds) {
  return static_cast<Micros>(std::llround(seconds * 1e6));
}

TimerId SimulatedClock::startTimer(int intervalMs, std::function<void()> tick) {
  const TimerId id = nextId_++;
  const Micros interval = static_cast<Micros>(std::max(intervalMs, 1)) * 1000;
  timers_[id] = Timer{interval, now_ + interval, std::move(tick)};
  return id;
}

void SimulatedClock::stopTimer(TimerId id) { timers_.erase(id); }

bool SimulatedClock::inputWaiting() {
  return std::any_of(inputs_.begin(), inputs_.end(), [&](const Input& in) { return in.at <= now_; });
}

void SimulatedClock::postInput(double at, std::function<void()> input) {
  inputs_.push_back(Input{micros(at), std::move(input)});
}

// Runs the earliest event due at or before `limit` (inputs first on a tie)
// and returns whether there was one. Time moves to the event's time.
bool SimulatedClock::runNextUntil(Micros limit, bool timersToo) {
  constexpr Micros never = std::numeric_limits<Micros>::max();
  auto in =
      std::min_element(inputs_.begin(), inputs_.end(), [](const Input& a, const Input& b) { return a.at < b.at; });
  const Micros inputAt = in != inputs_.end() ? in->at : never;
  TimerId timerId = 0;
  Micros timerAt = never;
  if (timersToo) {
    for (const auto& [id, t] : timers_) {
      if (t.due < timerAt) {
        timerAt = t.due;
        timerId = id;
      }
    }
  }
  if (inputAt != never && inputAt <= limit && inputAt <= timerAt) {
    auto run = std::move(in->run);
    now_ = std::max(now_, inputAt);
    inputs_.erase(in);
    run();
    return true;
  }
  if (timerAt != never && timerAt <= limit) {
    Timer& t = timers_.at(timerId);
    now_ = std::max(now_, timerAt);
    // Schedule the next tick before running this one: the tick may rest,
    // stop its own timer or restart it.
    t.due += t.interval;
    if (t.due <= now_) t.due = now_ + t.interval;
    auto tick = t.tick;  // a copy: the tick may stop, and so destroy, its timer
    tick();
    return true;
  }
  return false;
}

void SimulatedClock::advance(double seconds) {
  const Micros end = now_ + micros(seconds);
  while (runNextUntil(end, true)) {
  }
  now_ = std::max(now_, end);
}

void SimulatedClock::rest(double seconds) {
  const Micros end = now_ + micros(seconds);
  // Only input is served; timers rest.
  while (runNextUntil(end, false)) {
  }
  // A timer that fell due meanwhile fires once as soon as the rest ends, in
  // the order of the times it was due, then keeps its interval from then on.
  now_ = std::max(now_, end);
}

}  // namespace lv
