// Drawing attributes as the figure text writes them on the indented line
// after an object: "Rouge, marque épaisse, nom en bas à gauche".
#pragma once

#include <QString>
#include <optional>

#include "geometry/figure.h"

namespace lv::geometry {

// Reads the attributes over the defaults `base`; nothing for an unknown one,
// which `unknown` then gives as written.
std::optional<Style> parseStyle(const QString& line, Style base, QString* unknown = nullptr);
// The attributes that differ from `base`, capitalised; empty when none.
QString writeStyle(const Style& s, const Style& base);
// Why an attribute is not known, with the nearest one when it is near:
// "couleur inconnue: Bleue — vouliez-vous dire « Bleu » ?".
QString unknownAttribute(const QString& term);
// The default look of an object of this kind.
Style defaultStyle(Kind kind);

}  // namespace lv::geometry
