// A text a screen reader reads and cannot change: the whole of it, each
// character at its place, in French. What shows a text (a picture box, a
// message of the figure) gives the text and where it stands on the screen.
#pragma once

#include <QAccessibleTextInterface>
#include <QRect>
#include <QString>

namespace lv {

// The language every object of the window says it speaks.
inline constexpr const char* kLanguage = "fr-FR";

class ReadOnlyText : public QAccessibleTextInterface {
 public:
  // The text read, without padding blanks.
  virtual QString readText() const = 0;
  // Where the text stands, in screen coordinates.
  virtual QRect textRect() const = 0;

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return static_cast<int>(readText().size()); }
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  // One run of the whole text, in French.
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

}  // namespace lv
