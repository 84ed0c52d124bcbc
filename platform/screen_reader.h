// Whether a screen reader listens: what Qt's accessibility bridge said when
// first asked, then what it last announced (a reader started or stopped
// while the program runs).
#pragma once

#include <functional>

namespace lv {

bool screenReaderActive();
// Runs after each change, once the answer above has changed.
void whenScreenReaderChanges(std::function<void()> f);

}  // namespace lv
