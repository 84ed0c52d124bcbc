// Numbers as the figure text writes them: the shortest decimal that reads
// back as the same double, never an exponent, "0" for zero.
#pragma once

#include <QString>
#include <optional>

namespace lv::geometry {

QString formatNumber(double v);
// A plain decimal ("-3.3", "147", "1e-5"); nothing for anything else, for a
// value that is not finite or for one beyond kMaxMagnitude.
std::optional<double> parseNumber(const QString& text);

// Where a comma stands between two digits ("2,5"), as a decimal number is
// written in French, or -1; from `from` on.
qsizetype decimalComma(QStringView text, qsizetype from = 0);
// The error for it: "virgule décimale dans « 2,5 »: écrire 2.5 avec un point".
QString decimalCommaMessage(QStringView text, qsizetype comma);

}  // namespace lv::geometry
