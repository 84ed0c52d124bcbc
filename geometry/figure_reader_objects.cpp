// Object lines: "name = expression" or a name and a construction of the
// table, and the points a construction names.
#include "geometry/figure_reader.h"

#include <algorithm>
#include <cmath>

#include "geometry/hints.h"
#include "geometry/number_format.h"
#include "geometry/style_text.h"

namespace lv::geometry {

namespace {

// The words of a phrase or a line that a slip may have changed: no slot,
// no point between brackets, no number; the punctuation after a word left
// off.
QStringList wordsOf(const QString& text) {
  QStringList out;
  for (QString w : text.split(u' ', Qt::SkipEmptyParts)) {
    while (!w.isEmpty() && (w.back() == u':' || w.back() == u',')) w.chop(1);
    const bool word = !w.isEmpty() && std::none_of(w.begin(), w.end(), [](QChar c) {
      return c.isDigit() || c == u'{' || c == u'(' || c == u'[' || c == u'#' || c == u')' || c == u']';
    });
    if (word) out << w;
  }
  return out;
}

// The lines whose first words say what they are: a section's, a rule's.
constexpr LineForm kHeadedLines[] = {
    LineForm::Version,        LineForm::Frame, LineForm::Degrees,           LineForm::Radians, LineForm::BarredOptions,
    LineForm::CommentSection, LineForm::End,   LineForm::ConstructionStart, LineForm::Stick};

}  // namespace

QString FigureReader::unknownLineMessage(const QString& line, const QString& rest, const Scope& scope) {
  const QStringList written = line.split(u' ', Qt::SkipEmptyParts);
  bool rule = false;
  if (!scope.inConstruction)
    for (const LineForm form : kHeadedLines) {
      // The words before the form's first field, against as many of the
      // line's: a slip there is a section's line misspelt.
      const QStringList head = headOf(form).toString().split(u' ', Qt::SkipEmptyParts);
      if (head.isEmpty() || written.size() < head.size()) continue;
      const QString start = written.mid(0, head.size()).join(u' '), meant = head.join(u' ');
      if (start == meant) {
        rule = form == LineForm::Stick;
        continue;
      }
      if (nearestWord(start, {meant}).isEmpty()) continue;
      QStringList mended = head;
      mended << written.mid(head.size());
      return QStringLiteral("ligne illisible") + hintFor(mended.join(u' '));
    }
  // The words of the language a line of objects (or a rule) may hold.
  QStringList known;
  if (rule) {
    for (const LineForm form : {LineForm::Stick, LineForm::StickWithin, LineForm::Message})
      known << wordsOf(fixedWordsOf(form));
  } else {
    for (const auto& info : opInfos()) known << wordsOf(QString::fromUtf16(info.phrase));
    for (int m = 0; m < scope.constructionsVisible; ++m)
      known << wordsOf(f_.constructions_[static_cast<size_t>(m)].form.section(u' ', 1));
    if (!scope.inConstruction)
      for (const LineForm form : {LineForm::Command, LineForm::KeyCommand, LineForm::Repetition, LineForm::Reset})
        known << wordsOf(fixedWordsOf(form));
  }
  known.removeDuplicates();
  QString near;
  for (const QString& w : wordsOf(rule ? line : rest)) {
    if (known.contains(w) || scope.find(w) >= 0) continue;
    if (!(near = nearestWord(w, known)).isEmpty()) break;
  }
  if (rule)
    return near.isEmpty() ? QStringLiteral("règle illisible: écrire « %1 » ou « %2 »")
                                .arg(exampleOf(LineForm::Stick), exampleOf(LineForm::Message))
                          : QStringLiteral("règle illisible") + hintFor(near);
  return QStringLiteral("construction inconnue: ") + rest + hintFor(near);
}

std::optional<QStringList> FigureReader::splitPoints(const QString& text, int count, const QString& self,
                                                     const Scope& scope) {
  // A name whose own line failed, where points or a line are asked: said.
  if (!scope.inConstruction && failedAt_.contains(text)) {
    failUnknown(QStringLiteral("point inconnu: "), text, text);
    return std::nullopt;
  }
  QStringList parts;
  if (text.contains(u',')) {
    for (const QString& p : text.split(u',')) parts << p.trimmed();
  } else if (text.contains(u' ')) {
    parts = text.split(u' ', Qt::SkipEmptyParts);
  } else if (count == 1) {
    parts << text;
  } else {
    auto glued = cutGluedNames(text, count, self, scope);
    if (!glued) return std::nullopt;
    parts = std::move(*glued);
  }
  if (count >= 0 && parts.size() != count) {
    fail(QStringLiteral("nombre de points: ") + text + QStringLiteral(" (%1 attendus)").arg(count), text);
    return std::nullopt;
  }
  return parts;
}

std::optional<QStringList> FigureReader::cutGluedNames(const QString& text, int count, const QString& self,
                                                       const Scope& scope) {
  const qsizetype n = text.size();
  // A name whose line failed cuts like a point, so that it is said unknown
  // once, with that line.
  auto known = [&](const QString& name) {
    if (!self.isEmpty() && name == self) return true;
    const int i = scope.find(name);
    return (i >= 0 && f_.nodes_[static_cast<size_t>(i)].kind == Kind::Point) ||
           (i < 0 && !scope.inConstruction && failedAt_.contains(name));
  };
  // ways[b] counts the cuts of text[0, b) (up to 2); with a fixed count the
  // state also carries the number of names so far.
  const int maxParts = count > 0 ? count : 1;
  auto at = [&](qsizetype b, int k) {
    return static_cast<size_t>(b) * static_cast<size_t>(maxParts + 1) + static_cast<size_t>(k);
  };
  std::vector<int> ways(static_cast<size_t>(n + 1) * static_cast<size_t>(maxParts + 1), 0);
  std::vector<qsizetype> from(ways.size(), -1);
  ways[at(0, 0)] = 1;
  for (qsizetype a = 0; a < n; ++a)
    for (int k = 0; k <= maxParts; ++k) {
      if (!ways[at(a, k)]) continue;
      const int k2 = count > 0 ? k + 1 : 0;
      if (k2 > maxParts) continue;
      for (qsizetype b = a + 1; b <= n && b - a <= kMaxNameLength; ++b) {
        if (++budget_->nameTrials > kMaxNameTrials) {
          fail(QStringLiteral("points trop longs à lire: ") + text.left(kMaxNameLength));
          return std::nullopt;
        }
        if (known(text.mid(a, b - a))) {
          ways[at(b, k2)] = std::min(2, ways[at(b, k2)] + ways[at(a, k)]);
          from[at(b, k2)] = a;
        }
      }
    }
  const int kEnd = count > 0 ? count : 0;
  if (ways[at(n, kEnd)] > 1) {
    fail(QStringLiteral("points illisibles: ") + text +
             QStringLiteral(" se lit de plusieurs façons; séparer les noms par des virgules"),
         text);
    return std::nullopt;
  }
  if (ways[at(n, kEnd)] == 0) {
    // No way through: the names stop being known where the furthest cut
    // ends.
    qsizetype reached = 0;
    for (qsizetype b = n; b > 0 && reached == 0; --b)
      for (int k = 0; k <= maxParts; ++k)
        if (ways[at(b, k)]) reached = b;
    if (reached == n)
      fail(QStringLiteral("nombre de points: ") + text, text);
    else
      failUnknown(QStringLiteral("point inconnu: "), text.mid(reached), text);
    return std::nullopt;
  }
  QStringList parts;
  int k = kEnd;
  for (qsizetype b = n; b > 0;) {
    const qsizetype a = from[at(b, k)];
    parts.prepend(text.mid(a, b - a));
    b = a;
    if (count > 0) --k;
  }
  return parts;
}

int FigureReader::width(int i) const {
  const Node& n = f_.nodes_[static_cast<size_t>(i)];
  return n.kind == Kind::Line || n.kind == Kind::Segment ? 2 : n.kind == Kind::Polygon ? n.corners : 1;
}

int FigureReader::namedShape(const QString& text, const Scope& scope, bool line) {
  if (!isName(text)) return -1;
  const int i = scope.find(text);
  if (i < 0) return -1;
  const Kind k = f_.nodes_[static_cast<size_t>(i)].kind;
  if (line ? k != Kind::Line && k != Kind::Segment : k != Kind::Polygon) return -1;
  // A name that also reads as points one after the other is read neither way.
  const Fault kept = fault_;
  const bool asPoints = splitPoints(text, line ? 2 : -1, {}, scope).has_value();
  fault_ = kept;
  if (asPoints) {
    fail(text + QStringLiteral(" se lit comme le nom d'") +
             (line ? QStringLiteral("une droite") : QStringLiteral("un polygone")) +
             QStringLiteral(" et comme des points: séparer les points par des virgules ou renommer"),
         text);
    return -2;
  }
  return i;
}

int FigureReader::resolvePoint(const QString& name, const Scope& scope) {
  const int i = scope.find(name);
  if (i < 0 || f_.nodes_[static_cast<size_t>(i)].kind != Kind::Point) {
    failUnknown(QStringLiteral("point inconnu: "), name, name);
    return -1;
  }
  return i;
}

Expression::Lookup FigureReader::lookupIn(const Scope& scope) {
  // The parser stops at the first name it does not find: kept for the fault.
  unknownInExpression_.clear();
  return [this, &scope](const QString& n) -> std::optional<std::pair<int, Type>> {
    const int i = scope.find(n);
    auto t = i < 0 ? std::nullopt : typeOfKind(f_.nodes_[static_cast<size_t>(i)].kind);
    if (!t) {
      unknownInExpression_ = n;
      return std::nullopt;
    }
    return std::pair{i, *t};
  };
}

bool FigureReader::addNode(Node nd, const QString& name, Scope& scope) {
  if (static_cast<int>(f_.nodes_.size()) >= kMaxObjects || ++budget_->built > kMaxBuiltObjects)
    return fail(QStringLiteral("figure trop grande"));
  long cost = 1 + static_cast<long>(std::max<size_t>(nd.args.size(), static_cast<size_t>(nd.inputWidth)));
  for (const Expression& e : nd.exprs) cost += e.terms();
  cost_ += cost;
  if (cost_ > kMaxPassCost) return fail(QStringLiteral("figure trop lourde à calculer"));
  // A construction's trial is a figure of its own: its objects are charged
  // here too, with the figure's, so that trying constructions that apply
  // each other stays within one budget.
  if ((budget_->work += cost) > kMaxReadWork)
    return fail(QStringLiteral("constructions trop lourdes à lire: plus de %1 unités de travail").arg(kMaxReadWork));
  auto [stored, internal] = scope.stored(name);
  nd.name = stored;
  nd.internal = internal;
  if (nd.style == Style{}) nd.style = defaultStyle(nd.kind);
  nd.at = {line_, 1};
  f_.nodes_.push_back(std::move(nd));
  nodeLines_.push_back(line_);
  defined_ = static_cast<int>(f_.nodes_.size()) - 1;
  scope.define(name, defined_);
  return true;
}

bool FigureReader::expressionObject(const QString& name, const QString& text, Scope& scope) {
  QString err;
  qsizetype errAt = -1;
  auto e = Expression::parse(text, lookupIn(scope), &err, &errAt);
  if (!e) return failInExpression(text, err, errAt);
  Node nd;
  nd.op = Op::Expression;
  switch (e->type()) {
    case Type::Number:
      nd.kind = Kind::Number;
      break;
    case Type::Point:
      nd.kind = Kind::Point;
      break;
    case Type::Vector:
      nd.kind = Kind::Vector;
      break;
    case Type::Bool:
      return fail(QStringLiteral("une condition n'est pas un objet: écrire µ(condition)"), text);
  }
  nd.exprs.push_back(std::move(*e));
  return addNode(std::move(nd), name, scope);
}

// "name = expression" or "name <construction>".
bool FigureReader::objectLine(const QString& line, Scope& scope) {
  // An expression's name is the one word before its "=".
  auto expression = readForm(LineForm::Expression, line);
  if (expression && expression->front().contains(u' ')) expression.reset();
  const qsizetype sp = line.indexOf(u' ');
  const QString name = expression ? expression->front() : line.left(sp < 0 ? line.size() : sp);
  const QString rest = expression ? expression->at(1).trimmed() : sp < 0 ? QString() : line.mid(sp + 1).trimmed();
  if (!isName(name)) return fail(QStringLiteral("nom d'objet incorrect: ") + name);
  if (!scope.available(name)) return fail(QStringLiteral("nom déjà pris: ") + name + takenAt(name, scope));
  if (expression) return expressionObject(name, rest, scope);
  static const std::vector<std::vector<PatternItem>> patterns = [] {
    std::vector<std::vector<PatternItem>> v;
    for (const auto& s : opInfos()) v.push_back(compilePattern(QString::fromUtf16(s.phrase)));
    return v;
  }();
  Fault first;
  const auto infos = opInfos();
  for (size_t k = 0; k < infos.size(); ++k) {
    QStringList groups;
    if (!matchPattern(patterns[k], rest, &groups)) continue;
    const OpInfo& info = infos[k];
    const bool free = info.op == Op::FreeInteger || info.op == Op::FreeReal || info.op == Op::FreePoint ||
                      info.op == Op::PointOnSegment;
    if (free && scope.inConstruction) return fail(QStringLiteral("pas d'objet libre dans une construction"), rest);
    clearFault();
    if (buildOp(info, patterns[k], groups, name, scope)) return true;
    if (first.message.isEmpty()) first = fault_;
    clearFault();
  }
  for (int m = 0; m < scope.constructionsVisible; ++m) {
    const CompiledForm& cf = form(m);
    if (!cf.ok) continue;
    QStringList groups;
    std::vector<qsizetype> starts;
    if (!matchPattern(cf.items, rest, &groups, &starts)) continue;
    if (!scope.inConstruction)
      wouldDefine_ << outputsNamed(cf.items, f_.constructions_[static_cast<size_t>(m)].inputs, groups);
    // Each input's text to the end of the line, to find its place there.
    groupTails_.clear();
    for (qsizetype start : starts) groupTails_ << rest.mid(start);
    clearFault();
    if (applyConstruction(m, cf.items, cf.nameInput, groups, name, scope)) return true;
    if (first.message.isEmpty()) first = fault_;
    clearFault();
  }
  if (!first.message.isEmpty()) {
    fault_ = first;
    return false;
  }
  const QString why = unknownLineMessage(line, rest, scope);
  fail(why, why.startsWith(QStringLiteral("construction inconnue")) ? rest : QString());
  // The application of a construction whose definition failed was said
  // with it, and so are the objects it names.
  for (const FailedForm& ff : failedForms_) {
    QStringList groups;
    if (!matchPattern(ff.items, rest, &groups)) continue;
    fault_.said = true;
    if (!scope.inConstruction) wouldDefine_ << outputsNamed(ff.items, ff.inputs, groups);
  }
  fault_.said = fault_.said || failedConstruction_;
  return false;
}

bool FigureReader::readShapeSlot(const QString& text, bool line, const Scope& scope, Node& nd) {
  // A line may be named by two points or by its own name (a line, a
  // segment); a list of corners by points or by a polygon's name.
  const int shape = namedShape(text, scope, line);
  if (shape == -2) return false;
  if (shape >= 0) {
    nd.args.push_back(shape);
    return true;
  }
  auto names = splitPoints(text, line ? 2 : -1, {}, scope);
  if (!names) return false;
  for (const QString& n : *names) {
    const int p = resolvePoint(n, scope);
    if (p < 0) return false;
    nd.args.push_back(p);
  }
  return true;
}

bool FigureReader::readPointGroup(const PatternItem& it, const QString& text, const QString& name, const Scope& scope,
                                  Node& nd) {
  int count = 0;
  bool variable = false, hasSelf = false;
  for (Slot s : it.group) {
    count += s == Slot::TwoPoints ? 2 : 1;
    variable = variable || s == Slot::Points;
    hasSelf = hasSelf || s == Slot::Self;
  }
  auto names = splitPoints(text, variable ? -1 : count, hasSelf ? name : QString(), scope);
  if (!names) return false;
  for (qsizetype k = 0; k < names->size(); ++k) {
    if (hasSelf && k == names->size() - 1) {
      if ((*names)[k] != name) return fail(QStringLiteral("le point défini doit être le second: ") + text, text);
      continue;
    }
    const int p = resolvePoint((*names)[k], scope);
    if (p < 0) return false;
    nd.args.push_back(p);
  }
  return true;
}

bool FigureReader::buildOp(const OpInfo& info, const std::vector<PatternItem>& items, const QStringList& groups,
                           const QString& name, Scope& scope) {
  Node nd;
  nd.op = info.op;
  nd.kind = info.kind;
  nd.slotTexts = groups;
  std::vector<double> reals;
  qsizetype g = 0;
  for (const auto& it : items) {
    if (it.literal) continue;
    const QString& text = groups[g++];
    const Slot first = it.group.front();
    if (first == Slot::Expr) {
      QString err;
      qsizetype errAt = -1;
      auto e = Expression::parse(text, lookupIn(scope), &err, &errAt);
      if (!e) return failInExpression(text, err, errAt);
      if (e->type() != info.exprType) return fail(QStringLiteral("expression d'un genre inattendu: ") + text, text);
      nd.exprs.push_back(std::move(*e));
    } else if (first == Slot::Real) {
      auto v = parseNumber(text);
      if (!v) {
        if (const qsizetype c = decimalComma(text); c >= 0) return fail(decimalCommaMessage(text, c), text.mid(c));
        return fail(QStringLiteral("nombre attendu: ") + text, text);
      }
      reals.push_back(*v);
    } else if (first == Slot::Line || (first == Slot::Points && it.group.size() == 1)) {
      if (!readShapeSlot(text, first == Slot::Line, scope, nd)) return false;
    } else if (!readPointGroup(it, text, name, scope, nd)) {
      return false;
    }
  }
  for (int a : nd.args) nd.inputWidth += width(a);
  // Corners: every input but the centre of a rotation or a half turn, or the
  // line of a reflection.
  const int after = nd.op == Op::RotatedPolygon || nd.op == Op::PointReflectedPolygon ? 1
                    : nd.op == Op::ReflectedPolygon                                   ? 2
                                                                                      : 0;
  if (nd.kind == Kind::Polygon) nd.corners = nd.inputWidth - after;
  if (nd.op == Op::Centroid && nd.args.empty()) return fail(QStringLiteral("centre de gravité sans points"));
  if (nd.kind == Kind::Polygon && nd.corners < 2) return fail(QStringLiteral("un polygone a au moins deux sommets"));
  if (nd.op == Op::FreeInteger || nd.op == Op::FreeReal) {
    nd.lo = reals[0];
    nd.hi = reals[1];
    if (!(nd.lo <= nd.hi)) return fail(QStringLiteral("bornes dans le désordre"));
    if (nd.op == Op::FreeInteger && (nd.lo != std::floor(nd.lo) || nd.hi != std::floor(nd.hi)))
      return fail(QStringLiteral("bornes d'un entier"));
    nd.param = nd.lo;
  }
  if (nd.op == Op::PointOnSegment) nd.param = 0.5;
  return addNode(std::move(nd), name, scope);
}

}  // namespace lv::geometry
