// The figure given to the figure component at its creation, and the
// settings stored with the window for that component.
#pragma once

#include <QString>

#include "platform/geometry_component.h"

namespace lv {

// The figure text: lines separated by CR LF, no line end after the last.
QString dissectionText();
// The component's settings: that text, the window's grey, the tooltip.
ComponentSettings dissectionSettings();

}  // namespace lv
