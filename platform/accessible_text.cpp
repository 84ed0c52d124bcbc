#include "platform/accessible_text.h"

#include <algorithm>

namespace lv {

QString ReadOnlyText::text(int startOffset, int endOffset) const {
  const QString t = readText();
  const int n = static_cast<int>(t.size());
  if (endOffset < 0 || endOffset > n) endOffset = n;
  startOffset = std::clamp(startOffset, 0, n);
  if (endOffset <= startOffset) return {};
  return t.mid(startOffset, endOffset - startOffset);
}

QRect ReadOnlyText::characterRect(int offset) const {
  // The boxes keep no place for each character: the whole text's place
  // stands for each of them, so that a magnifier follows to the box.
  if (offset < 0 || offset >= characterCount()) return {};
  return textRect();
}

int ReadOnlyText::offsetAtPoint(const QPoint& point) const { return textRect().contains(point) ? 0 : -1; }

QString ReadOnlyText::attributes(int offset, int* startOffset, int* endOffset) const {
  const int n = characterCount();
  if (offset < 0 || offset > n) {
    *startOffset = *endOffset = -1;
    return {};
  }
  *startOffset = 0;
  *endOffset = n;
  return QStringLiteral("language:%1;").arg(QLatin1String(kLanguage));
}

}  // namespace lv
