// The runtime's colours as Qt's.
#pragma once

#include <QColor>

#include "platform/types.h"

namespace lv {
inline QColor toQColor(Couleur c) { return QColor(rougeDe(c), vertDe(c), bleuDe(c)); }
}  // namespace lv
