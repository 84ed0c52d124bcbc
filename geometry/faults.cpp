#include "geometry/faults.h"

namespace lv::geometry {

int columnOf(const QString& raw, const Fault& f) {
  qsizetype first = 0;
  while (first < raw.size() && raw[first].isSpace()) ++first;
  if (f.atEnd) {
    qsizetype end = raw.size();
    while (end > first && raw[end - 1].isSpace()) --end;
    return static_cast<int>(end) + 1;
  }
  if (f.at.isEmpty()) return static_cast<int>(first) + 1;
  auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
  auto find = [&](const QString& what, bool last) -> qsizetype {
    qsizetype from = raw.indexOf(u' ', first);
    if (from < 0) from = first;
    qsizetype found = -1;
    for (qsizetype k = raw.indexOf(what, from); k >= 0; k = raw.indexOf(what, k + 1)) {
      const bool startOk = !nameChar(what.front()) || k == 0 || !nameChar(raw[k - 1]);
      const qsizetype e = k + what.size();
      const bool endOk = !nameChar(what.back()) || e >= raw.size() || !nameChar(raw[e]);
      if (startOk && endOk) {
        found = k;
        if (!last) break;
      }
    }
    return found;
  };
  qsizetype k = find(f.at, f.last);
  // Blanks collapsed when the line was read: look for the fault's first word.
  if (k < 0) k = find(f.at.simplified().section(u' ', 0, 0), f.last);
  return static_cast<int>(k < 0 ? first : k) + 1;
}

Fault expressionFault(const QString& text, const QString& why, qsizetype at) {
  const bool end = at < 0 || at >= text.size();
  return {why, end ? QString() : text.mid(at), 0, end, true};
}

}  // namespace lv::geometry
