#include "geometry/hints.h"

#include <algorithm>
#include <vector>

namespace lv::geometry {

QString folded(const QString& word) {
  const QString d = word.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(d.size());
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) out += c.toLower();
  // Letters that do not come apart: the French ones written together.
  out.replace(u'œ', QStringLiteral("oe"));
  out.replace(u'æ', QStringLiteral("ae"));
  return out;
}

namespace {

int slipsFolded(const QString& a, const QString& b) {
  const qsizetype n = a.size(), m = b.size();
  // Three rows of the table are enough for a swap of neighbours.
  std::vector<int> before(static_cast<size_t>(m + 1)), last(static_cast<size_t>(m + 1)),
      row(static_cast<size_t>(m + 1));
  for (qsizetype j = 0; j <= m; ++j) last[static_cast<size_t>(j)] = static_cast<int>(j);
  for (qsizetype i = 1; i <= n; ++i) {
    row[0] = static_cast<int>(i);
    for (qsizetype j = 1; j <= m; ++j) {
      const auto J = static_cast<size_t>(j);
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      int best = std::min({last[J] + 1, row[J - 1] + 1, last[J - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, before[J - 2] + 1);
      row[J] = best;
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[static_cast<size_t>(m)];
}

}  // namespace

int slips(const QString& a, const QString& b) { return slipsFolded(folded(a), folded(b)); }

QString nearestWord(const QString& written, const QStringList& known) {
  if (written.isEmpty()) return {};
  const QString w = folded(written);
  // Short words have fewer slips to spare: "x" is no slip of "y".
  const qsizetype len = w.size();
  const int allowed = len <= 2 ? 0 : len <= 5 ? 1 : len <= 9 ? 2 : 3;
  QString best;
  int bestSlips = allowed + 1;
  bool tie = false;
  for (const QString& k : known) {
    if (k == written) return {};  // known as it is: no slip to mend
    // Far apart in length: more slips than allowed, with no need to count.
    if (std::abs(k.size() - written.size()) > allowed + 1) continue;
    const QString fk = folded(k);
    const int s = fk == w ? -1 : slipsFolded(fk, w);
    if (s < bestSlips) {
      best = k;
      bestSlips = s;
      tie = false;
    } else if (s == bestSlips && k != best) {
      tie = true;
    }
  }
  return tie || bestSlips > allowed ? QString() : best;
}

QString hintFor(const QString& word) {
  return word.isEmpty() ? QString() : QStringLiteral(" — vouliez-vous dire « %1 » ?").arg(word);
}

}  // namespace lv::geometry
