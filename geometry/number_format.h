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

}  // namespace lv::geometry
