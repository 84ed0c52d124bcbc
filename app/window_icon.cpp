/*
 * Gathers eight PNG sizes into one icon, built at the first call and shared by later ones.
 */
#include "app/window_icon.h"

#include <QString>

namespace lv {

QIcon windowIcon() {
  static const QIcon icon = [] {
    QIcon i;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
      i.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/" LV_DESKTOP_ID ".png").arg(size), QSize(size, size));
    return i;
  }();
  return icon;
}

}  // namespace lv
