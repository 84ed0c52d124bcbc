#include "geometry/faults.h"

#include <vector>

namespace lv::geometry {

QString excerpt(const QString& text) { return text.size() <= 80 ? text : text.left(80) + QStringLiteral("…"); }

namespace {

bool nameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Where `what` stands in `raw` from `from` on as a whole word (a name is not
// taken inside a longer one): its first such place, or its last. Every
// place it stands is found in one scan of the two texts (Knuth, Morris and
// Pratt), so that a long fault in a periodic line costs no more than the
// line: -1 when it stands nowhere.
qsizetype wholeWordAt(const QString& raw, const QString& what, qsizetype from, bool last) {
  const qsizetype m = what.size();
  if (m == 0 || from < 0) return -1;
  std::vector<qsizetype> border(static_cast<size_t>(m), 0);
  for (qsizetype i = 1, k = 0; i < m; ++i) {
    while (k > 0 && what[i] != what[k]) k = border[static_cast<size_t>(k - 1)];
    if (what[i] == what[k]) ++k;
    border[static_cast<size_t>(i)] = k;
  }
  const bool checkStart = nameChar(what.front()), checkEnd = nameChar(what.back());
  qsizetype found = -1;
  for (qsizetype i = from, k = 0; i < raw.size(); ++i) {
    while (k > 0 && raw[i] != what[k]) k = border[static_cast<size_t>(k - 1)];
    if (raw[i] == what[k]) ++k;
    if (k < m) continue;
    const qsizetype at = i + 1 - m, end = i + 1;
    k = border[static_cast<size_t>(m - 1)];
    if ((checkStart && at > 0 && nameChar(raw[at - 1])) || (checkEnd && end < raw.size() && nameChar(raw[end])))
      continue;
    found = at;
    if (!last) break;
  }
  return found;
}

}  // namespace

int columnOf(const QString& raw, const Fault& f) {
  qsizetype first = 0;
  while (first < raw.size() && raw[first].isSpace()) ++first;
  if (f.atEnd) {
    qsizetype end = raw.size();
    while (end > first && raw[end - 1].isSpace()) --end;
    return static_cast<int>(end) + 1;
  }
  if (f.at.isEmpty()) return static_cast<int>(first) + 1;
  // Looked for after the line's first word.
  qsizetype from = raw.indexOf(u' ', first);
  if (from < 0) from = first;
  if (f.last) {
    // The rest of an expression, from the token at fault: where the line
    // ends with it, whatever stands just before.
    qsizetype end = raw.size();
    while (end > first && raw[end - 1].isSpace()) --end;
    if (QStringView(raw).left(end).endsWith(f.at) && end - f.at.size() >= from)
      return static_cast<int>(end - f.at.size()) + 1;
  }
  qsizetype k = wholeWordAt(raw, f.at, from, f.last);
  // Blanks collapsed when the line was read: look for the fault's first word.
  if (k < 0) k = wholeWordAt(raw, f.at.simplified().section(u' ', 0, 0), from, f.last);
  return static_cast<int>(k < 0 ? first : k) + 1;
}

Fault expressionFault(const QString& text, const QString& why, qsizetype at) {
  const bool end = at < 0 || at >= text.size();
  return {why, end ? QString() : text.mid(at), 0, end, true};
}

}  // namespace lv::geometry
