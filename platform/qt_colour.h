// The runtime's colours as Qt's.
#pragma once

#include <QColor>

#include "platform/types.h"

namespace lv {
inline QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
}  // namespace lv
