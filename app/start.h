// The program as it starts: the application's name, icon and language, and
// the window with the dissection figure in it.
#pragma once

#include <memory>

#include "app/form1.h"

namespace lv {

// Once the QApplication exists: the name and icon a desktop shows, Qt's own
// texts (the standard dialogs' buttons and labels) in French, and Qt's
// memory of places left for the run only.
void setUpApplication();

std::unique_ptr<Form1> createWindow();

}  // namespace lv
