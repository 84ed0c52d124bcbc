// Arbitrary text through the expression reader alone, with the names a and b
// (numbers, b does not exist), A and B (points) and u (a vector). Invariants:
// nothing crashes; what reads has a type, gives a value that is finite when
// it exists, and its text as kept reads back to the same type and value, in
// both angle units.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "geometry/expression.h"

using lv::geometry::AngleUnit;
using lv::geometry::Expression;
using lv::geometry::Quantity;
using lv::geometry::Type;

namespace {

std::optional<std::pair<int, Type>> lookup(const QString& name) {
  if (name == u"a") return std::pair{0, Type::Number};
  if (name == u"b") return std::pair{1, Type::Number};
  if (name == u"A") return std::pair{2, Type::Point};
  if (name == u"B") return std::pair{3, Type::Point};
  if (name == u"u") return std::pair{4, Type::Vector};
  return std::nullopt;
}

Quantity source(int i) {
  switch (i) {
    case 0:
      return {true, Type::Number, 2.5, {}};
    case 2:
      return {true, Type::Point, 0, {1, -2}};
    case 3:
      return {true, Type::Point, 0, {4, 2}};
    case 4:
      return {true, Type::Vector, 0, {0.5, 3}};
    default:
      return {};
  }
}

bool same(const Quantity& p, const Quantity& q) {
  if (p.exists != q.exists) return false;
  if (!p.exists) return true;
  return p.type == q.type && p.n == q.n && p.v.x == q.v.x && p.v.y == q.v.y;
}

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const auto e = Expression::parse(text, lookup, &error);
  if (!e) {
    require(!error.isEmpty());
    return 0;
  }
  const auto again = Expression::parse(e->text(), lookup);
  require(again.has_value() && again->type() == e->type() && again->text() == e->text());
  for (AngleUnit unit : {AngleUnit::Degrees, AngleUnit::Radians}) {
    const Quantity q = e->evaluate(source, unit);
    if (q.exists) {
      const bool vector = q.type == Type::Point || q.type == Type::Vector;
      require(vector ? std::isfinite(q.v.x) && std::isfinite(q.v.y) : std::isfinite(q.n));
    }
    require(same(q, again->evaluate(source, unit)));
  }
  for (int r : e->references()) require(r >= 0 && r <= 4);
  return 0;
}
