// Expressions of the figure language: numbers, points and vectors of the
// objects defined before, arithmetic, comparisons and µ(condition). An
// expression is type-checked when it is read; evaluating it never throws: a
// division by zero or an input that does not exist gives "does not exist".
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "geometry/vec2.h"

namespace lv::geometry {

enum class Type : unsigned char { Number, Point, Vector, Bool };

// What an expression gives: a number, or a point or vector in `v`.
struct Quantity {
  bool exists = false;
  Type type = Type::Number;
  double n = 0;
  Vec2 v;
};

enum class AngleUnit : unsigned char { Degrees, Radians };

struct LengthBound;

class Expression {
 public:
  // Resolves a name to an object index and the type of its value.
  using Lookup = std::function<std::optional<std::pair<int, Type>>(const QString&)>;
  // Gives the current value of the object at an index: a function, or a
  // callable borrowed for the time of one evaluation, called directly
  // (an expression calls it for every object it reads).
  class Source {
   public:
    template <typename F>
    requires(!std::is_function_v<F> && std::is_invocable_r_v<Quantity, const F&, int>) Source(const F& f)
        : object_(&f), call_([](const Source& s, int i) { return (*static_cast<const F*>(s.object_))(i); }) {}
    Source(Quantity (*f)(int)) : function_(f), call_([](const Source& s, int i) { return s.function_(i); }) {}
    Quantity operator()(int i) const { return call_(*this, i); }

   private:
    const void* object_ = nullptr;
    Quantity (*function_)(int) = nullptr;
    Quantity (*call_)(const Source&, int);
  };

  // Reads `text`; on failure returns nothing, says why in `error` and where
  // in `errorAt` (an index into `text`).
  static std::optional<Expression> parse(const QString& text, const Lookup& lookup, QString* error = nullptr,
                                         qsizetype* errorAt = nullptr);

  Type type() const { return type_; }
  // The text as it was read (trimmed), written back unchanged.
  const QString& text() const { return text_; }
  // Indices of the objects it reads.
  std::vector<int> references() const;
  // Whether it reads an object for which `f` holds (allocates nothing).
  template <class F>
  bool readsAny(F f) const {
    for (const Item& it : items_)
      if (it.code == Code::Ref && f(it.ref)) return true;
    return false;
  }
  // How many terms it holds: its share of the work of a pass.
  int terms() const { return static_cast<int>(items_.size()); }

  Quantity evaluate(const Source& source, AngleUnit unit) const;

  // The lengths held under a limit inside µ, as a snapping test is written
  // (below, LengthBound).
  std::vector<LengthBound> lengthBounds() const;
  // The two objects, when the whole expression is distance(A, B) of two
  // objects; the object, when it is a reference to one and nothing else.
  std::optional<std::pair<int, int>> wholeDistance() const;
  int wholeReference() const;

  enum class Code : unsigned char {
    Const,
    Ref,
    VectorOf,
    Neg,
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    Less,
    LessEq,
    Greater,
    GreaterEq,
    Equal,
    NotEqual,
    And,
    Or,
    Not,
    Mu,
    Abs,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Floor,
    Min,
    Max,
    Distance,
    Angle,
    SignedAngle,
    X,
    Y,
    Norm
  };
  struct Item {
    Code code = Code::Const;
    Type type = Type::Number;
    double num = 0;
    int ref = -1;
    int a = -1, b = -1, c = -1;
  };

 private:
  Quantity eval(int i, const Source& source, AngleUnit unit) const;
  // The item at `i` and those under it, as an expression of their own.
  Expression part(int i) const;
  int copyInto(Expression& e, int i) const;

  std::vector<Item> items_;
  int root_ = -1;
  Type type_ = Type::Number;
  QString text_;
  friend class ExpressionParser;
};

// "µ(distance(A, B) < d)", also with ≤, or the limit first with > or ≥: the
// length is the distance between two objects, or an object that holds it (a
// number defined elsewhere); the limit is an expression of its own.
struct LengthBound {
  int first = -1, second = -1;  // distance(first, second)
  int length = -1;              // or the object holding the length
  Expression limit;
};

}  // namespace lv::geometry
