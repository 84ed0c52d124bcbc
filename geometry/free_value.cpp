/*
 * Turns the value line of a free object into a place or a parameter, or into one message with the
 * text at fault. The object's operation picks the form the line must have, readForm cuts out the
 * fields and parseNumber checks them; the first check that fails gives the error. An empty error
 * string means success.
 */
#include "geometry/free_value.h"

#include <algorithm>
#include <cmath>

#include "geometry/line_forms.h"
#include "geometry/number_format.h"

namespace lv::geometry {

namespace {

// Why the value does not fit, or nothing when it does; `at` is the text at
// fault when it is not the whole value.
QString why(const Node& nd, const QString& text, FreeValue* v, QString* at) {
  if (nd.op == Op::FreePoint) {
    const auto xy = readForm(LineForm::Coordinates, text);
    if (!xy)
      return QStringLiteral("valeur incorrecte: un point libre prend « %1 »").arg(exampleOf(LineForm::Coordinates));
    auto x = parseNumber((*xy)[0]), y = parseNumber((*xy)[1]);
    // When both coordinates are bad, the first is the one quoted.
    if (!x || !y) {
      *at = (*xy)[x ? 1 : 0].trimmed();
      return QStringLiteral("valeur incorrecte: coordonnées illisibles ou hors des limites");
    }
    v->place = {*x, *y};
    return {};
  }
  if (nd.op == Op::FreeInteger || nd.op == Op::FreeReal || nd.op == Op::PointOnSegment) {
    const auto p = readForm(LineForm::Parameter, text);
    if (!p) return QStringLiteral("valeur incorrecte: « %1 » attendu").arg(exampleOf(LineForm::Parameter));
    auto value = parseNumber((*p)[0]);
    *at = (*p)[0].trimmed();
    if (!value) return QStringLiteral("valeur incorrecte: paramètre illisible ou hors des limites");
    if (nd.op == Op::FreeInteger && *value != std::floor(*value))
      return QStringLiteral("valeur incorrecte: le paramètre d'un entier est un nombre entier");
    const double lo = nd.op == Op::PointOnSegment ? 0.0 : nd.lo, hi = nd.op == Op::PointOnSegment ? 1.0 : nd.hi;
    // A number outside the bounds is not an error: it is brought to the nearer bound, so 1.3 on a
    // segment becomes 1.
    v->param = std::clamp(*value, lo, hi);
    return {};
  }
  return QStringLiteral("valeur incorrecte: cet objet ne prend pas de valeur");
}

}  // namespace

std::optional<FreeValue> readFreeValue(const Node& nd, const QString& text, Fault* fault) {
  FreeValue v;
  QString at;
  const QString error = why(nd, text, &v, &at);
  // The comma is looked for only after a failure: "coordonnées: 1,5" is the valid point (1, 5),
  // while "paramètre: 2,5" fails and gets the comma's message.
  if (error.isEmpty()) return v;
  // A decimal comma is the likeliest slip: said with the number to write.
  if (const qsizetype c = decimalComma(text); c >= 0)
    *fault = {decimalCommaMessage(text, c), text.mid(c)};
  else
    *fault = {error, at.isEmpty() ? text : at};
  return std::nullopt;
}

QString valueLineExample(const Node& nd) {
  const LineForm value = nd.op == Op::FreePoint ? LineForm::Coordinates : LineForm::Parameter;
  return writeForm(LineForm::Value, {nd.name, exampleOf(value)});
}

}  // namespace lv::geometry
