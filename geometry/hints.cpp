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

// The slips between two folded words, or `limit` + 1 once they are more:
// only the cells of the table within `limit` of its diagonal are counted,
// so that comparing long names costs little.
int slipsFolded(const QString& a, const QString& b, int limit) {
  const qsizetype n = a.size(), m = b.size();
  if (std::abs(n - m) > limit) return limit + 1;
  const int far = limit + 1;
  // Three rows of the table, kept from one call to the next: a name is
  // asked about against every name of a figure.
  thread_local std::vector<int> before, last, row;
  before.assign(static_cast<size_t>(m + 1), far);
  last.assign(static_cast<size_t>(m + 1), far);
  row.assign(static_cast<size_t>(m + 1), far);
  for (qsizetype j = 0; j <= std::min<qsizetype>(m, limit); ++j) last[static_cast<size_t>(j)] = static_cast<int>(j);
  for (qsizetype i = 1; i <= n; ++i) {
    // Only the band is counted: the cells beside it, which this row and the
    // next read, stay out of reach.
    const qsizetype from = std::max<qsizetype>(0, i - limit - 1), to = std::min(m, i + limit + 1);
    std::fill(row.begin() + from, row.begin() + to + 1, far);
    if (i <= limit) row[0] = static_cast<int>(i);
    int best = row[0];
    for (qsizetype j = std::max<qsizetype>(1, i - limit); j <= std::min(m, i + limit); ++j) {
      const auto J = static_cast<size_t>(j);
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      int cell = std::min({last[J] + 1, row[J - 1] + 1, last[J - 1] + change});
      // Two neighbours swapped.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) cell = std::min(cell, before[J - 2] + 1);
      row[J] = std::min(cell, far);
      best = std::min(best, row[J]);
    }
    if (best > limit) return far;
    std::swap(before, last);
    std::swap(last, row);
  }
  return std::min(last[static_cast<size_t>(m)], far);
}

// Short words have fewer slips to spare: "x" is no slip of "y".
int allowedSlips(qsizetype length) { return length <= 2 ? 0 : length <= 5 ? 1 : length <= 9 ? 2 : 3; }

}  // namespace

int slips(const QString& a, const QString& b) {
  const QString fa = folded(a), fb = folded(b);
  return slipsFolded(fa, fb, static_cast<int>(std::max(fa.size(), fb.size())));
}

namespace {

// The nearest of the words `at` gives, folded or not.
template <typename At>
QString nearest(const QString& written, qsizetype count, At at) {
  if (written.isEmpty()) return {};
  const QString w = folded(written);
  const int allowed = allowedSlips(w.size());
  QString best;
  int bestSlips = allowed + 1;
  bool tie = false;
  for (qsizetype i = 0; i < count; ++i) {
    const auto [k, fk] = at(i);
    if (k == written) return {};  // known as it is: no slip to mend
    // Far apart in length: more slips than allowed, with no need to fold.
    if (std::abs(k.size() - written.size()) > allowed + 1) continue;
    const QString f = fk ? *fk : folded(k);
    const int s = f == w ? -1 : slipsFolded(f, w, allowed);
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

}  // namespace

QString nearestWord(const QString& written, const QStringList& known) {
  return nearest(written, known.size(),
                 [&](qsizetype i) { return std::pair<const QString&, const QString*>(known[i], nullptr); });
}

std::vector<KnownWord> knownWords(const QStringList& words) {
  std::vector<KnownWord> out;
  out.reserve(static_cast<size_t>(words.size()));
  for (const QString& w : words) out.push_back({w, folded(w)});
  return out;
}

QString nearestWord(const QString& written, std::span<const KnownWord> known) {
  return nearest(written, static_cast<qsizetype>(known.size()), [&](qsizetype i) {
    const KnownWord& k = known[static_cast<size_t>(i)];
    return std::pair<const QString&, const QString*>(k.word, &k.folded);
  });
}

QString hintFor(const QString& word) {
  return word.isEmpty() ? QString() : QStringLiteral(" — vouliez-vous dire « %1 » ?").arg(word);
}

}  // namespace lv::geometry
