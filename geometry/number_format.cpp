#include "geometry/number_format.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "geometry/limits.h"

namespace lv::geometry {

QString formatNumber(double v) {
  // Also catches -0, which would otherwise be written "-0", and gives "0" for infinities and NaN.
  if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
  return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> parseNumber(const QString& text) {
  const QString t = text.trimmed();
  // Sign, digits with at most one point, optional exponent: nothing else, so
  // that "0x10", "inf" or "1,5" are refused rather than half read.
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
  qsizetype digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    if (t[i] >= u'0' && t[i] <= u'9')
      ++digits;
    else if (t[i] == u'.' && !point)
      point = true;
    else
      break;
  }
  // At least one digit is needed on either side of the point: ".5" goes on, "." and "-" do not.
  if (digits == 0) return std::nullopt;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    qsizetype ed = 0;
    for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i) ++ed;
    if (ed == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Beyond the range a figure can draw: refused like any malformed value.
  if (!ok || !std::isfinite(v) || std::fabs(v) > kMaxMagnitude) return std::nullopt;
  return v;
}

qsizetype decimalComma(QStringView text, qsizetype from) {
  // Starts at 1 at the earliest, since the character before the comma is read.
  for (qsizetype i = std::max<qsizetype>(from, 1); i + 1 < text.size(); ++i)
    if (text[i] == u',' && text[i - 1].isDigit() && text[i + 1].isDigit()) return i;
  return -1;
}

QString decimalCommaMessage(QStringView text, qsizetype comma) {
  qsizetype a = comma, b = comma + 1;
  while (a > 0 && (text[a - 1].isDigit() || text[a - 1] == u'.')) --a;
  while (b < text.size() && text[b].isDigit()) ++b;
  // For "x: 12,5" the comma is at 5, a is 3 and b is 7: "12,5" is cut out, and its character 2
  // becomes the point.
  const QString written = text.mid(a, b - a).toString();
  QString meant = written;
  meant[comma - a] = u'.';
  return QStringLiteral("virgule décimale dans « %1 »: écrire %2 avec un point").arg(written, meant);
}

}  // namespace lv::geometry
