/*
 * Reads a formula into a flat list of typed items and computes its value from the values of the
 * objects it names. The reader looks one token ahead and goes down one method per level of
 * precedence, from « ou » to single operands; a method returns the index of the item it produced,
 * or -1 once a fault is recorded. Operands are added before the item that uses them, so links
 * point backwards in the list. Types are checked while reading, and evaluation relies on that. It
 * walks from the root item, and an operand without a value leaves the whole without one.
 */
#include "geometry/expression.h"

#include <QStringView>
#include <cmath>
#include <numbers>

#include "geometry/faults.h"
#include "geometry/hints.h"
#include "geometry/limits.h"
#include "geometry/number_format.h"

namespace lv::geometry {

namespace {

// A badly written number has its own kind, apart from a stray character, so that the message can
// quote it whole.
enum class Tok { End, Number, BadNumber, Name, Op, LParen, RParen, Comma, Error };

// For an operator the text is its normal spelling, not what was typed: "<=" and "≤" both give "≤",
// so the parsing methods compare with one form.
struct Token {
  Tok kind = Tok::End;
  QString text;
  double value = 0;
};

// Letters are those of Unicode, so "orienté" and "µ" are names. A digit may follow but not begin
// one: "2t" is a number and then a name, and is refused as extra text because no product is
// implied.
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

// A recursive-descent reader over the expression's tokens.
class ExpressionParser {
 public:
  // The text and the lookup are kept by reference and must outlive the parser.
  ExpressionParser(const QString& text, const Expression::Lookup& lookup) : text_(text), lookup_(lookup) {}

  // Reads the first token, then the whole expression, and demands that nothing follows. A reader
  // serves once: its position is not reset and the finished expression is moved out of it.
  std::optional<Expression> run(QString* error, qsizetype* errorAt) {
    next();
    int root = parseOr();
    if (root >= 0 && tok_.kind != Tok::End)
      fail(QStringLiteral("texte en trop après l'expression: ") + excerpt(text_.mid(tokStart_).trimmed()));
    if (!error_.isEmpty()) {
      // A comma between two digits, before the comma where reading stopped
      // or in a call that got one argument too many, is most likely a
      // decimal comma.
      const bool atComma = errorAt_ >= 0 && errorAt_ < text_.size() && text_[errorAt_] == u',';
      // In "t+1,5" reading stops at the comma itself. In "max(1,5, 2)" the fault is a third
      // argument and is placed at the function's name, before the comma, so the position cannot
      // tell and the flag does.
      if (const qsizetype c = decimalComma(text_); c >= 0 && ((atComma && c <= errorAt_) || oneArgumentTooMany_)) {
        error_ = decimalCommaMessage(text_, c);
        errorAt_ = c;
      }
      if (error) *error = error_;
      if (errorAt) *errorAt = errorAt_;
      return std::nullopt;
    }
    e_.root_ = root;
    e_.type_ = e_.items_[static_cast<size_t>(root)].type;
    // Kept as a figure text line is read: blanks collapsed, so that the text
    // written back reads back the same.
    e_.text_ = text_.simplified();
    return std::move(e_);
  }

 private:
  // Nesting: each parenthesis, function call, sign, « non » and power opens
  // one level, so that the reader's recursion stays bounded.
  static constexpr int kMaxDepth = kMaxExpressionDepth;
  // A long sum opens no level of nesting, yet its tree leans to the left and evaluation goes one
  // call deeper for each operator. This limit is what bounds that recursion.
  static constexpr int kMaxItems = 4096;

  // The first fault, where it lies in the text: at `at`, or at the token
  // being read.
  void fail(const QString& why, qsizetype at = -1) {
    // Faults met while the methods unwind follow from the first, so they are dropped and the
    // message stays paired with its position.
    if (!error_.isEmpty()) return;
    error_ = why;
    errorAt_ = at >= 0 ? at : tokStart_;
  }
  bool failed() const { return !error_.isEmpty(); }

  // Moves to the next token. At the end of the text the token is End and its start equals the
  // length of the text, so a fault's position may lie one past the last character.
  void next() {
    while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
    tokStart_ = pos_;
    tok_ = Token{};
    if (pos_ >= text_.size()) return;
    const QChar c = text_[pos_];
    // A point begins a number only when a digit follows: ".5" is a number, a lone "." a stray
    // character.
    if (c.isDigit() || (c == u'.' && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit())) {
      // Digits and points are taken together, so "1.2.3" is one token, judged as a whole by
      // parseNumber.
      qsizetype end = pos_;
      while (end < text_.size() && (text_[end].isDigit() || text_[end] == u'.')) ++end;
      if (end < text_.size() && (text_[end] == u'e' || text_[end] == u'E')) {
        qsizetype e = end + 1;
        if (e < text_.size() && (text_[e] == u'+' || text_[e] == u'-')) ++e;
        // The exponent is taken only if it has a digit: "2e3" is one number, while in "2e" the
        // letter is left to be read as a name.
        if (e < text_.size() && text_[e].isDigit()) {
          while (e < text_.size() && text_[e].isDigit()) ++e;
          end = e;
        }
      }
      const auto v = parseNumber(text_.mid(pos_, end - pos_));
      tok_.kind = v ? Tok::Number : Tok::BadNumber;
      tok_.value = v.value_or(0);
      tok_.text = text_.mid(pos_, end - pos_);
      pos_ = end;
      return;
    }
    if (isNameStart(c)) {
      qsizetype end = pos_ + 1;
      while (end < text_.size() && isNameChar(text_[end])) ++end;
      tok_.kind = Tok::Name;
      tok_.text = text_.mid(pos_, end - pos_);
      pos_ = end;
      return;
    }
    // The position is now past the character, so the cases below look at text_[pos_] for the
    // second half of a two-character operator.
    ++pos_;
    // Every token says what it is, so that an error at it can quote it.
    tok_.text = QString(c);
    switch (c.unicode()) {
      case u'(':
        tok_.kind = Tok::LParen;
        return;
      case u')':
        tok_.kind = Tok::RParen;
        return;
      case u',':
        tok_.kind = Tok::Comma;
        return;
      case u'<':
        if (pos_ < text_.size() && (text_[pos_] == u'=' || text_[pos_] == u'>')) {
          tok_ = {Tok::Op, text_[pos_] == u'=' ? QStringLiteral("≤") : QStringLiteral("≠"), 0};
          ++pos_;
        } else {
          tok_ = {Tok::Op, QStringLiteral("<"), 0};
        }
        return;
      case u'>':
        if (pos_ < text_.size() && text_[pos_] == u'=') {
          tok_ = {Tok::Op, QStringLiteral("≥"), 0};
          ++pos_;
        } else {
          tok_ = {Tok::Op, QStringLiteral(">"), 0};
        }
        return;
      case u'!':
        if (pos_ < text_.size() && text_[pos_] == u'=') {
          tok_ = {Tok::Op, QStringLiteral("≠"), 0};
          ++pos_;
          return;
        }
        break;
      case u'+':
      case u'-':
      case u'*':
      case u'/':
      case u'^':
      case u'=':
      case u'≤':
      case u'≥':
      case u'≠':
        tok_ = {Tok::Op, QString(c), 0};
        return;
      // The typographic minus, and the two multiplication signs after it, give the same tokens as
      // "-" and "*".
      case u'\u2212':
        tok_ = {Tok::Op, QStringLiteral("-"), 0};
        return;
      case u'\u00D7':
      case u'\u00B7':
        tok_ = {Tok::Op, QStringLiteral("*"), 0};
        return;
      default:
        break;
    }
    // Reached by unknown characters and by a "!" without "=". The token keeps its text for the
    // message.
    tok_.kind = Tok::Error;
  }

  bool isOp(const char16_t* s) const { return tok_.kind == Tok::Op && tok_.text == QStringView(s); }
  bool isWord(const char16_t* s) const { return tok_.kind == Tok::Name && tok_.text == QStringView(s); }

  // Appends an item and returns its index, or -1 with a fault when the list is full. Its operands
  // must already be in the list.
  int add(Expression::Item item) {
    if (static_cast<int>(e_.items_.size()) >= kMaxItems) {
      fail(QStringLiteral("expression trop longue"));
      return -1;
    }
    e_.items_.push_back(item);
    return static_cast<int>(e_.items_.size()) - 1;
  }
  // The index must be valid: callers test failed() first, because a method that failed hands back
  // -1.
  Type typeOf(int i) const { return e_.items_[static_cast<size_t>(i)].type; }

  // Counts one level for as long as it is in scope, so the early returns undo it too. A
  // constructor cannot return a failure, so callers must test failed() right after making one.
  struct Depth {
    explicit Depth(ExpressionParser& p) : p(p) {
      if (++p.depth_ > kMaxDepth)
        p.fail(QStringLiteral("expression trop imbriquée: plus de %1 niveaux").arg(kMaxDepth));
    }
    ~Depth() { --p.depth_; }
    ExpressionParser& p;
  };

  // « et » is read one level below, so "a ou b et c" means a ou (b et c). The operator's position
  // is noted before moving on, to place a fault about the types of both sides.
  int parseOr() {
    int l = parseAnd();
    while (!failed() && isWord(u"ou")) {
      const qsizetype at = tokStart_;
      next();
      int r = parseAnd();
      if (failed()) return -1;
      l = logical(Expression::Code::Or, l, r, at);
    }
    return failed() ? -1 : l;
  }
  int parseAnd() {
    int l = parseNot();
    while (!failed() && isWord(u"et")) {
      const qsizetype at = tokStart_;
      next();
      int r = parseNot();
      if (failed()) return -1;
      l = logical(Expression::Code::And, l, r, at);
    }
    return failed() ? -1 : l;
  }
  // The operand is read at this level again, above comparisons: "non a < b" denies the comparison,
  // while "non a et b" denies a alone.
  int parseNot() {
    if (isWord(u"non")) {
      Depth d(*this);
      if (failed()) return -1;
      const qsizetype at = tokStart_;
      next();
      int a = parseNot();
      if (failed()) return -1;
      if (typeOf(a) != Type::Bool) {
        fail(QStringLiteral("« non » porte sur une condition"), at);
        return -1;
      }
      return add({Expression::Code::Not, Type::Bool, 0, -1, a});
    }
    return parseComparison();
  }
  int logical(Expression::Code code, int l, int r, qsizetype at) {
    if (typeOf(l) != Type::Bool || typeOf(r) != Type::Bool) {
      fail(QStringLiteral("« et » et « ou » relient des conditions"), at);
      return -1;
    }
    return add({code, Type::Bool, 0, -1, l, r});
  }

  // An arithmetic operator gives nothing here, and the token stays unread.
  std::optional<Expression::Code> comparison() const {
    if (tok_.kind != Tok::Op) return std::nullopt;
    if (tok_.text == u"<") return Expression::Code::Less;
    if (tok_.text == u"≤") return Expression::Code::LessEq;
    if (tok_.text == u">") return Expression::Code::Greater;
    if (tok_.text == u"≥") return Expression::Code::GreaterEq;
    if (tok_.text == u"=") return Expression::Code::Equal;
    if (tok_.text == u"≠") return Expression::Code::NotEqual;
    return std::nullopt;
  }

  // a < b ≤ c reads as (a < b) et (b ≤ c).
  int parseComparison() {
    // The middle operand is stored once and shared: "1 < t ≤ 5" gives the items 1, t, Less(0,1),
    // 5, LessEq(1,3) and And(2,4). The list is therefore not strictly a tree.
    int l = parseSum();
    int result = -1;
    while (!failed()) {
      auto code = comparison();
      if (!code) break;
      const qsizetype at = tokStart_;
      next();
      int r = parseSum();
      if (failed()) return -1;
      const Type tl = typeOf(l), tr = typeOf(r);
      // Points and vectors can be tested for equality but have no order; conditions cannot be
      // compared at all.
      const bool ordered = *code != Expression::Code::Equal && *code != Expression::Code::NotEqual;
      if (tl != tr || tl == Type::Bool || (ordered && tl != Type::Number)) {
        fail(QStringLiteral("comparaison de deux quantités de genres différents"), at);
        return -1;
      }
      int cmp = add({*code, Type::Bool, 0, -1, l, r});
      result = result < 0 ? cmp : add({Expression::Code::And, Type::Bool, 0, -1, result, cmp});
      l = r;
    }
    if (failed()) return -1;
    // Without a comparison the sum passes through unchanged, with its own type.
    return result >= 0 ? result : l;
  }

  int parseSum() {
    int l = parseProduct();
    while (!failed() && (isOp(u"+") || isOp(u"-"))) {
      const bool plus = isOp(u"+");
      const qsizetype at = tokStart_;
      next();
      int r = parseProduct();
      if (failed()) return -1;
      const Type a = typeOf(l), b = typeOf(r);
      // Empty when the two types do not combine. Reading goes from left to right, so "A - B + C"
      // is a vector plus a point, hence a point, whereas "A + C - B" is refused at the sum of two
      // points.
      std::optional<Type> t;
      if (a == Type::Number && b == Type::Number)
        t = Type::Number;
      else if (a == Type::Vector && b == Type::Vector)
        t = Type::Vector;
      else if (a == Type::Point && b == Type::Vector)
        t = Type::Point;
      else if (plus && a == Type::Vector && b == Type::Point)
        t = Type::Point;
      else if (!plus && a == Type::Point && b == Type::Point)
        t = Type::Vector;
      if (!t) {
        fail(plus ? QStringLiteral("somme impossible") : QStringLiteral("différence impossible"), at);
        return -1;
      }
      l = add({plus ? Expression::Code::Add : Expression::Code::Sub, *t, 0, -1, l, r});
    }
    return failed() ? -1 : l;
  }

  int parseProduct() {
    int l = parseUnary();
    while (!failed() && (isOp(u"*") || isOp(u"/"))) {
      const bool times = isOp(u"*");
      const qsizetype at = tokStart_;
      next();
      int r = parseUnary();
      if (failed()) return -1;
      const Type a = typeOf(l), b = typeOf(r);
      // A vector may be scaled from either side but divided only by a number; two vectors have no
      // product. A zero divisor is not a fault here: it leaves the result without a value at
      // evaluation.
      std::optional<Type> t;
      if (a == Type::Number && b == Type::Number)
        t = Type::Number;
      else if (a == Type::Vector && b == Type::Number)
        t = Type::Vector;
      else if (times && a == Type::Number && b == Type::Vector)
        t = Type::Vector;
      if (!t) {
        fail(times ? QStringLiteral("produit impossible") : QStringLiteral("quotient impossible"), at);
        return -1;
      }
      l = add({times ? Expression::Code::Mul : Expression::Code::Div, *t, 0, -1, l, r});
    }
    return failed() ? -1 : l;
  }

  // A sign binds less tightly than a power: "-2^2" is -(2^2), so -4. The exponent is read by this
  // same method, which allows "2^-1" and groups from the right: "2^3^2" is 2^9, so 512.
  int parseUnary() {
    if (isOp(u"-") || isOp(u"+")) {
      Depth d(*this);
      if (failed()) return -1;
      const bool minus = isOp(u"-");
      const qsizetype at = tokStart_;
      next();
      int a = parseUnary();
      if (failed()) return -1;
      const Type t = typeOf(a);
      if (t != Type::Number && t != Type::Vector) {
        fail(QStringLiteral("signe devant ni un nombre ni un vecteur"), at);
        return -1;
      }
      // A plus sign is checked like a minus but adds no item.
      return minus ? add({Expression::Code::Neg, t, 0, -1, a}) : a;
    }
    int base = parsePrimary();
    if (failed()) return -1;
    if (isOp(u"^")) {
      Depth d(*this);
      if (failed()) return -1;
      const qsizetype at = tokStart_;
      next();
      int ex = parseUnary();
      if (failed()) return -1;
      if (typeOf(base) != Type::Number || typeOf(ex) != Type::Number) {
        fail(QStringLiteral("puissance d'autre chose qu'un nombre"), at);
        return -1;
      }
      return add({Expression::Code::Pow, Type::Number, 0, -1, base, ex});
    }
    return base;
  }

  struct Function {
    const char16_t* name;
    Expression::Code code;
    int arity;  // 0: two or three
  };

  // Called with the opening parenthesis as the current token. Faults about the function as a whole
  // are placed at `at`, where its name begins.
  int parseCall(const QString& name, qsizetype at) {
    // Several spellings may share a code, and evaluation sees only the code.
    static const Function kFunctions[] = {
        {u"angle orienté", Expression::Code::SignedAngle, 0},
        {u"µ", Expression::Code::Mu, 1},
        {u"mu", Expression::Code::Mu, 1},
        {u"abs", Expression::Code::Abs, 1},
        {u"racine", Expression::Code::Sqrt, 1},
        {u"sqrt", Expression::Code::Sqrt, 1},
        {u"sin", Expression::Code::Sin, 1},
        {u"cos", Expression::Code::Cos, 1},
        {u"tan", Expression::Code::Tan, 1},
        {u"ent", Expression::Code::Floor, 1},
        {u"min", Expression::Code::Min, 2},
        {u"max", Expression::Code::Max, 2},
        {u"distance", Expression::Code::Distance, 2},
        {u"angle", Expression::Code::Angle, 3},
        {u"x", Expression::Code::X, 1},
        {u"y", Expression::Code::Y, 1},
        {u"norme", Expression::Code::Norm, 1},
    };
    const Function* f = nullptr;
    for (const auto& fn : kFunctions)
      if (name == QStringView(fn.name)) f = &fn;
    if (!f) {
      QStringList known;
      for (const auto& fn : kFunctions) known << QString::fromUtf16(fn.name);
      fail(QStringLiteral("fonction inconnue: ") + name + hintFor(nearestWord(name, known)), at);
      return -1;
    }
    Depth d(*this);
    if (failed()) return -1;
    next();  // past '('
    std::vector<int> args;
    if (tok_.kind != Tok::RParen) {
      for (;;) {
        // An argument starts again at the lowest precedence, so that « µ » can take a whole
        // condition.
        args.push_back(parseOr());
        if (failed()) return -1;
        if (tok_.kind != Tok::Comma) break;
        next();
      }
    }
    if (tok_.kind != Tok::RParen) {
      fail(QStringLiteral("parenthèse fermante attendue"));
      return -1;
    }
    next();
    const bool arityOk =
        f->arity == 0 ? args.size() == 2 || args.size() == 3 : static_cast<int>(args.size()) == f->arity;
    if (!arityOk) {
      // Noted for run(): "abs(1,5)" has two arguments where one is expected, which suggests a
      // decimal comma.
      oneArgumentTooMany_ = static_cast<int>(args.size()) == (f->arity == 0 ? 3 : f->arity) + 1;
      fail(QStringLiteral("nombre d'arguments de ") + name, at);
      return -1;
    }
    // Tells whether argument i has one of the given types, and records the fault if not. The
    // number of arguments has been checked by now, so the index exists.
    auto want = [&](int i, std::initializer_list<Type> ok) {
      for (Type t : ok)
        if (typeOf(args[static_cast<size_t>(i)]) == t) return true;
      fail(QStringLiteral("argument de ") + name + QStringLiteral(" d'un genre inattendu"), at);
      return false;
    };
    Expression::Item item{f->code, Type::Number, 0, -1};
    switch (f->code) {
      case Expression::Code::Mu:
        if (!want(0, {Type::Bool})) return -1;
        break;
      case Expression::Code::Distance:
        if (!want(0, {Type::Point}) || !want(1, {Type::Point})) return -1;
        break;
      case Expression::Code::Angle:
        if (!want(0, {Type::Point}) || !want(1, {Type::Point}) || !want(2, {Type::Point})) return -1;
        break;
      case Expression::Code::SignedAngle:
        // Of two vectors, or of three points at the middle one.
        if (args.size() == 2 ? !want(0, {Type::Vector}) || !want(1, {Type::Vector})
                             : !want(0, {Type::Point}) || !want(1, {Type::Point}) || !want(2, {Type::Point}))
          return -1;
        break;
      case Expression::Code::X:
      case Expression::Code::Y:
        if (!want(0, {Type::Point, Type::Vector})) return -1;
        break;
      case Expression::Code::Norm:
        if (!want(0, {Type::Vector})) return -1;
        break;
      // The other functions take numbers alone, as many as their arity.
      default:
        for (int i = 0; i < f->arity; ++i)
          if (!want(i, {Type::Number})) return -1;
        break;
    }
    // An absent argument is -1. Evaluation uses the third one to tell the oriented angle of three
    // points from that of two vectors.
    item.a = args.size() > 0 ? args[0] : -1;
    item.b = args.size() > 1 ? args[1] : -1;
    item.c = args.size() > 2 ? args[2] : -1;
    return add(item);
  }

  int parsePrimary() {
    switch (tok_.kind) {
      case Tok::Number: {
        const double v = tok_.value;
        next();
        return add({Expression::Code::Const, Type::Number, v});
      }
      case Tok::Name: {
        QString name = tok_.text;
        const qsizetype at = tokStart_;
        next();
        // The one function of two words: "angle orienté(u, v)".
        if (name == u"angle" && tok_.kind == Tok::Name && !isWord(u"et") && !isWord(u"ou") && !isWord(u"non")) {
          const QString second = tok_.text;
          next();
          if (second != u"orienté" || tok_.kind != Tok::LParen) {
            const QString meant = QStringLiteral("angle orienté");
            fail(QStringLiteral("fonction inconnue: angle ") + second +
                     hintFor(nearestWord(QStringLiteral("angle ") + second, {meant})),
                 at);
            return -1;
          }
          name = QStringLiteral("angle orienté");
        }
        // A name before a parenthesis is taken as a function whatever objects exist, so an object
        // named "x" does not hide the function x.
        if (tok_.kind == Tok::LParen) return parseCall(name, at);
        if (name == u"et" || name == u"ou" || name == u"non") {
          fail(QStringLiteral("mot réservé à cette place: ") + name, at);
          return -1;
        }
        // Without a lookup every name is unknown. With one, the answer holds the object's index
        // and its type, both kept in the item.
        auto found = lookup_ ? lookup_(name) : std::nullopt;
        if (!found) {
          fail(QStringLiteral("objet inconnu: ") + name, at);
          return -1;
        }
        return add({Expression::Code::Ref, found->second, 0, found->first});
      }
      // Parentheses either group or, with a comma, make a vector. A group adds no item, so "(t)"
      // and "t" give the same list.
      case Tok::LParen: {
        Depth d(*this);
        if (failed()) return -1;
        const qsizetype at = tokStart_;
        next();
        int a = parseOr();
        if (failed()) return -1;
        if (tok_.kind == Tok::Comma) {
          next();
          int b = parseOr();
          if (failed()) return -1;
          if (tok_.kind != Tok::RParen) {
            fail(QStringLiteral("parenthèse fermante attendue"));
            return -1;
          }
          next();
          if (typeOf(a) != Type::Number || typeOf(b) != Type::Number) {
            fail(QStringLiteral("les coordonnées d'un vecteur sont des nombres"), at);
            return -1;
          }
          return add({Expression::Code::VectorOf, Type::Vector, 0, -1, a, b});
        }
        if (tok_.kind != Tok::RParen) {
          fail(QStringLiteral("parenthèse fermante attendue"));
          return -1;
        }
        next();
        return a;
      }
      case Tok::End:
        fail(QStringLiteral("expression incomplète"));
        return -1;
      case Tok::BadNumber:
        fail(QStringLiteral("nombre illisible ou hors des limites: ") + tok_.text);
        return -1;
      // Also reached by a closing parenthesis, a comma or an operator where an operand should
      // begin.
      default:
        fail(QStringLiteral("caractère inattendu: ") + tok_.text);
        return -1;
    }
  }

  const QString& text_;
  const Expression::Lookup& lookup_;
  qsizetype pos_ = 0;
  qsizetype tokStart_ = 0;
  qsizetype errorAt_ = -1;
  bool oneArgumentTooMany_ = false;
  Token tok_;
  QString error_;
  int depth_ = 0;
  Expression e_;
};

std::optional<Expression> Expression::parse(const QString& text, const Lookup& lookup, QString* error,
                                            qsizetype* errorAt) {
  return ExpressionParser(text, lookup).run(error, errorAt);
}

// The indices come in the order of the items and repeat: "t + t" names its object twice.
std::vector<int> Expression::references() const {
  std::vector<int> refs;
  for (const auto& it : items_)
    if (it.code == Code::Ref) refs.push_back(it.ref);
  return refs;
}

// Copies the item and what hangs from it, operands first, and rewrites the links for the new list.
// An operand shared by two comparisons is copied twice.
int Expression::copyInto(Expression& e, int i) const {
  Item it = items_[static_cast<size_t>(i)];
  if (it.a >= 0) it.a = copyInto(e, it.a);
  if (it.b >= 0) it.b = copyInto(e, it.b);
  if (it.c >= 0) it.c = copyInto(e, it.c);
  e.items_.push_back(it);
  return static_cast<int>(e.items_.size()) - 1;
}

// The part keeps its type but no text.
Expression Expression::part(int i) const {
  Expression e;
  e.root_ = copyInto(e, i);
  e.type_ = items_[static_cast<size_t>(i)].type;
  return e;
}

// Looks for conditions under « µ » that set a limit to a length, either the distance of two named
// points or a number object. In "µ(5 > distance(A, B))" the greater side is the limit, so the
// sides are swapped. A condition joined by « et », a chained comparison included, is passed over.
std::vector<LengthBound> Expression::lengthBounds() const {
  std::vector<LengthBound> out;
  for (const Item& mu : items_) {
    if (mu.code != Code::Mu || mu.a < 0) continue;
    const Item& test = items_[static_cast<size_t>(mu.a)];
    int length = -1, limit = -1;
    if (test.code == Code::Less || test.code == Code::LessEq) {
      length = test.a;
      limit = test.b;
    } else if (test.code == Code::Greater || test.code == Code::GreaterEq) {
      length = test.b;
      limit = test.a;
    }
    if (length < 0 || limit < 0) continue;
    LengthBound b;
    const Item& l = items_[static_cast<size_t>(length)];
    // Both ends must be plain objects: a distance to a computed point such as A + u has no index
    // to report.
    if (l.code == Code::Distance && items_[static_cast<size_t>(l.a)].code == Code::Ref &&
        items_[static_cast<size_t>(l.b)].code == Code::Ref) {
      b.first = items_[static_cast<size_t>(l.a)].ref;
      b.second = items_[static_cast<size_t>(l.b)].ref;
    } else if (l.code == Code::Ref && l.type == Type::Number) {
      b.length = l.ref;
    } else {
      continue;
    }
    // The limit is copied out as an expression of its own, as it may itself depend on objects.
    b.limit = part(limit);
    out.push_back(std::move(b));
  }
  return out;
}

// Parentheses round the distance do not matter, since they leave no item; "2*distance(A, B)" gives
// nothing.
std::optional<std::pair<int, int>> Expression::wholeDistance() const {
  if (root_ < 0) return std::nullopt;
  const Item& d = items_[static_cast<size_t>(root_)];
  if (d.code != Code::Distance) return std::nullopt;
  const Item& a = items_[static_cast<size_t>(d.a)];
  const Item& b = items_[static_cast<size_t>(d.b)];
  if (a.code != Code::Ref || b.code != Code::Ref) return std::nullopt;
  return std::pair{a.ref, b.ref};
}

// Gives the object's index when the expression is nothing but its name, otherwise -1, also for an
// empty expression.
int Expression::wholeReference() const {
  return root_ >= 0 && items_[static_cast<size_t>(root_)].code == Code::Ref ? items_[static_cast<size_t>(root_)].ref
                                                                            : -1;
}

Quantity Expression::evaluate(const Source& source, AngleUnit unit) const {
  if (root_ < 0) return {};
  Quantity q = eval(root_, source, unit);
  if (q.exists) {
    // Computed results are checked as they are made, but a lone reference hands over the object's
    // value as it came, so the final result is checked here.
    const bool ok = q.type == Type::Point || q.type == Type::Vector ? finite(q.v) : std::isfinite(q.n);
    if (!ok) return {};
  }
  return q;
}

namespace {

// An infinite or undefined result becomes a quantity that does not exist, so the operators need no
// test of their own for overflow.
Quantity number(double n) {
  if (!std::isfinite(n)) return {};
  return {true, Type::Number, n, {}};
}
Quantity vec(Type t, Vec2 v) {
  if (!finite(v)) return {};
  return {true, t, 0, v};
}
// A condition is held as 1 or 0 in the number, which the logical operators compare with zero.
Quantity boolean(bool b) { return {true, Type::Bool, b ? 1.0 : 0.0, {}}; }

double toRadians(double a, AngleUnit u) { return u == AngleUnit::Degrees ? a * std::numbers::pi / 180.0 : a; }
double fromRadians(double a, AngleUnit u) { return u == AngleUnit::Degrees ? a * 180.0 / std::numbers::pi : a; }

}  // namespace

// Computes item i, which must be a valid index, from its operands. The types are those settled at
// reading and are not checked again.
Quantity Expression::eval(int i, const Source& source, AngleUnit unit) const {
  const Item& it = items_[static_cast<size_t>(i)];
  // A number or an object's value is read here, not in a call of its own:
  // half the items are such leaves.
  auto sub = [&](int k) {
    const Item& leaf = items_[static_cast<size_t>(k)];
    if (leaf.code == Code::Const) return number(leaf.num);
    if (leaf.code == Code::Ref) {
      Quantity q = source(leaf.ref);
      if (!q.exists) return Quantity{};
      // The type noted at reading replaces the one supplied, so that the operators below act on
      // what the reader checked.
      q.type = leaf.type;
      return q;
    }
    return eval(k, source, unit);
  };
  switch (it.code) {
    case Code::Const:
      return number(it.num);
    case Code::Ref: {
      Quantity q = source(it.ref);
      if (!q.exists) return {};
      q.type = it.type;
      return q;
    }
    default:
      break;
  }
  const Quantity a = it.a >= 0 ? sub(it.a) : Quantity{};
  // A link of zero or more means an operand is required, which tells one without a value from one
  // that is absent.
  if (it.a >= 0 && !a.exists) return {};
  // Logical operators still need both sides to exist: a condition on an
  // object that does not exist does not exist either.
  const Quantity b = it.b >= 0 ? sub(it.b) : Quantity{};
  if (it.b >= 0 && !b.exists) return {};
  const Quantity c = it.c >= 0 ? sub(it.c) : Quantity{};
  if (it.c >= 0 && !c.exists) return {};
  const Type ta = a.type;
  switch (it.code) {
    case Code::VectorOf:
      return vec(Type::Vector, {a.n, b.n});
    case Code::Neg:
      return ta == Type::Number ? number(-a.n) : vec(Type::Vector, -a.v);
    case Code::Add:
      if (it.type == Type::Number) return number(a.n + b.n);
      return vec(it.type, a.v + b.v);
    case Code::Sub:
      if (it.type == Type::Number) return number(a.n - b.n);
      return vec(it.type, a.v - b.v);
    case Code::Mul:
      if (it.type == Type::Number) return number(a.n * b.n);
      return vec(Type::Vector, ta == Type::Number ? a.n * b.v : b.n * a.v);
    case Code::Div:
      // Only an exact zero is refused here; a tiny divisor goes on, and number() or vec() drops a
      // result that overflows.
      if (b.n == 0) return {};
      if (it.type == Type::Number) return number(a.n / b.n);
      return vec(Type::Vector, a.v / b.n);
    case Code::Pow:
      // A negative base with a fractional exponent gives no number, and so no value.
      return number(std::pow(a.n, b.n));
    case Code::Less:
      return boolean(tolerantLess(a.n, b.n));
    case Code::LessEq:
      return boolean(tolerantLessOrEqual(a.n, b.n));
    // The operands are swapped so that a > b and b < a give the same answer, tolerance included.
    case Code::Greater:
      return boolean(tolerantLess(b.n, a.n));
    case Code::GreaterEq:
      return boolean(tolerantLessOrEqual(b.n, a.n));
    case Code::Equal:
    case Code::NotEqual: {
      const bool eq =
          ta == Type::Number ? nearlyEqual(a.n, b.n) : nearlyEqual(a.v.x, b.v.x) && nearlyEqual(a.v.y, b.v.y);
      return boolean(it.code == Code::Equal ? eq : !eq);
    }
    case Code::And:
      return boolean(a.n != 0 && b.n != 0);
    case Code::Or:
      return boolean(a.n != 0 || b.n != 0);
    case Code::Not:
      return boolean(a.n == 0);
    case Code::Mu:
      return number(a.n != 0 ? 1.0 : 0.0);
    case Code::Abs:
      return number(std::fabs(a.n));
    case Code::Sqrt:
      return a.n < 0 ? Quantity{} : number(std::sqrt(a.n));
    case Code::Sin:
      return number(std::sin(toRadians(a.n, unit)));
    case Code::Cos:
      return number(std::cos(toRadians(a.n, unit)));
    case Code::Tan:
      return number(std::tan(toRadians(a.n, unit)));
    case Code::Floor:
      return number(std::floor(a.n));
    case Code::Min:
      return number(std::min(a.n, b.n));
    case Code::Max:
      return number(std::max(a.n, b.n));
    case Code::Distance:
      return number(distance(a.v, b.v));
    case Code::Angle: {
      // The angle at the middle point, between 0 and a half turn.
      const Vec2 u = a.v - b.v, w = c.v - b.v;
      if (norm(u) == 0 || norm(w) == 0) return {};
      // The absolute value drops the direction of the turn: (1,0) and (0,-2) have cross product -2
      // and dot product 0, which gives 90 degrees. Unlike an arc cosine, this cannot leave its
      // domain through rounding.
      return number(fromRadians(std::atan2(std::fabs(cross(u, w)), dot(u, w)), unit));
    }
    case Code::SignedAngle: {
      // From the first direction to the second, counterclockwise positive,
      // in (−half turn, half turn]; quarter and half turns exact.
      const Vec2 u = it.c >= 0 ? a.v - b.v : a.v, w = it.c >= 0 ? c.v - b.v : b.v;
      if (norm(u) == 0 || norm(w) == 0) return {};
      const double s = cross(u, w), d = dot(u, w);
      const double half = unit == AngleUnit::Degrees ? 180.0 : std::numbers::pi;
      // Handled apart because a cross product of negative zero would make atan2 answer a negative
      // half turn for opposite directions.
      if (s == 0) return number(d > 0 ? 0.0 : half);
      if (d == 0) return number(s > 0 ? half / 2 : -half / 2);
      // A turn a rounding short of a negative half turn is a half turn.
      const double turn = fromRadians(std::atan2(s, d), unit);
      return number(turn <= -half ? half : turn);
    }
    case Code::X:
      return number(a.v.x);
    case Code::Y:
      return number(a.v.y);
    case Code::Norm:
      return number(norm(a.v));
    default:
      return {};
  }
}

}  // namespace lv::geometry
