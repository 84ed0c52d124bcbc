// The program's icon: the pictures of the hicolor sizes, built into the
// program, so that a task bar, a launcher and a high-density title bar each
// take the size they show.
#pragma once

#include <QIcon>

namespace lv {

QIcon windowIcon();

}  // namespace lv
