// The window with the dissection figure in it, as the program starts it.
#pragma once

#include <memory>

#include "app/form1.h"

namespace lv {
std::unique_ptr<Form1> createWindow();
}  // namespace lv
