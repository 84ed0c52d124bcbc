// The activity as it starts: what a desktop is told of it, and its window
// with the dissection figure in it.
#pragma once

#include <memory>

#include "app/form1.h"
#include "platform/application.h"

namespace lv {

// The activity's name, desktop entry and icon, for the shared start-up.
ProgramIdentity activityIdentity();

std::unique_ptr<Form1> createWindow();

}  // namespace lv
