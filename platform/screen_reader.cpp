/*
 * One observer, built on first use, keeps Qt's accessibility state and passes each change on to
 * the registered callbacks.
 */
#include "platform/screen_reader.h"

#include <QAccessible>
#include <vector>

namespace lv {

namespace {

struct Watch final : QAccessible::ActivationObserver {
  // Never removed: it lives as long as the program.
  Watch() : active(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }
  void accessibilityActiveChanged(bool on) override {
    active = on;
    // A callback must not register another from here: push_back could reallocate the vector under
    // this loop.
    for (const auto& f : listeners) f();
  }
  bool active;
  std::vector<std::function<void()>> listeners;
};

Watch& watch() {
  static Watch w;
  return w;
}

}  // namespace

bool screenReaderActive() { return watch().active; }

void whenScreenReaderChanges(std::function<void()> f) { watch().listeners.push_back(std::move(f)); }

}  // namespace lv
