// Pictures a test renders, kept for a look only when asked: with
// LV_SHOTS_DIR set, each is saved there as NAME.png; otherwise nothing is
// written anywhere.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdlib>

namespace lv::test {

inline void keepForALook(const QImage& img, const QString& name) {
  const char* dir = std::getenv("LV_SHOTS_DIR");
  if (!dir || !*dir) return;
  img.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}

}  // namespace lv::test
