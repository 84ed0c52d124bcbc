// A control's font as the form runtime sees it: the name that was set (read
// back as set, whatever face it resolves to) and a size in points that the
// runtime rounds to whole pixels at 96 dots per inch, read back as in effect.
// The window's face names resolve to faces the program carries itself.
#pragma once

#include <QFont>
#include <QString>

namespace lv {

struct Font {
  QString name = QStringLiteral("MS Sans Serif");
  int pixels = 11;          // the size in effect: 8.25 points
  float requested = 8.25f;  // the size last written, before rounding
  bool bold = false;
  bool italic = false;
  bool underline = false;

  // The size in points that a write of `points` puts in effect; sizes at or
  // below zero are refused and leave the size as it was.
  void setPoints(double points);
  float points() const { return static_cast<float>(pixels) * 0.75f; }

  QFont qfont() const;
};

// The family the program draws for one of the window's face names ("Comic
// Sans MS", "Times New Roman", "Arial", "MS Sans Serif", in any case), its
// face of that weight and slant loaded on first use; empty for any other
// name.
QString embeddedFamily(const QString& name, bool bold = false, bool italic = false);

}  // namespace lv
