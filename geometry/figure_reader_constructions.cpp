// Named constructions: the block that defines one, tried on stand-in points
// when it is read, and its application, which adds its inner objects.
#include "geometry/figure_reader.h"

#include <algorithm>

#include "geometry/style_text.h"

namespace lv::geometry {

// Reads the block that defines a construction, and replays its body each time a line applies it. A
// definition is compiled into pattern items and tried in a separate figure; it joins the real one
// only if the trial succeeds. Trial and real application share the same three steps over one
// Application: bindInputs ties inputs to objects or names of the outer scope, readBody reads the
// body in a scope of its own, and defineOutputs hands the results outward. Items and groups are
// walked side by side, one group for each item that is not literal.
const FigureReader::CompiledForm& FigureReader::form(int m) {
  // Growing the vector can move its elements, so a reference returned earlier may not outlive a
  // call for a higher index. Applications nested in a body concern earlier constructions, whose
  // slots exist by then.
  if (forms_.size() <= static_cast<size_t>(m)) forms_.resize(static_cast<size_t>(m) + 1);
  CompiledForm& cf = forms_[static_cast<size_t>(m)];
  // The flag is set even when compiling fails, so a bad form is not tried again; callers must look
  // at ok.
  if (!cf.compiled) {
    cf.ok = compileForm(f_.constructions_[static_cast<size_t>(m)], &cf.items, &cf.nameInput, nullptr);
    cf.compiled = true;
  }
  return cf;
}

QStringList FigureReader::outputsNamed(const std::vector<PatternItem>& items,
                                       const std::vector<Construction::Input>& inputs, const QStringList& groups) {
  QStringList names;
  qsizetype g = 0;
  // g advances on non-literal items only. With a point item, a literal and a name item, and the
  // groups "P,Q" and "R", the result is "R".
  for (const PatternItem& it : items) {
    if (it.literal) continue;
    if (g < groups.size() && inputs[static_cast<size_t>(it.inputs.front())].isName) names << groups[g].trimmed();
    ++g;
  }
  return names;
}

// On entry i is the title line. It moves to the end line as soon as that is found, before the
// other checks, and stays put when there are too many constructions or no end.
bool FigureReader::readConstruction(const QStringList& lines, qsizetype& i) {
  if (static_cast<int>(f_.constructions_.size()) >= kMaxConstructions)
    return fail(QStringLiteral("trop de constructions"));
  const qsizetype start = i;
  Construction m;
  const auto title = readForm(LineForm::ConstructionStart, lines[i]);
  const bool titled = title && !title->front().isEmpty();
  if (titled) {
    m.title = title->front();
  } else {
    // What stands after the head, for the end line to look for.
    m.title = lines[i].mid(headOf(LineForm::ConstructionStart).size());
    if (m.title.endsWith(u']')) m.title.chop(1);
  }
  // The block's last line: reading goes on after it whatever happens inside.
  const QString end = writeForm(LineForm::ConstructionEnd, {m.title});
  qsizetype last = -1;
  // A readable title asks for exactly its own end line, so one bearing another title is passed
  // over; without a title, the first line that starts as an end closes the block.
  for (qsizetype j = start + 1; j < lines.size() && last < 0; ++j)
    if (titled ? lines[j] == end : startsAs(lines[j], LineForm::ConstructionEnd)) last = j;
  if (last < 0) {
    // Everything after would be read as the construction's: nothing more
    // can be said of the text.
    stopped_ = true;
    return fail(QStringLiteral("il manque « %1 »").arg(end));
  }
  i = last;
  if (!titled) return fail(howToWrite(QStringLiteral("titre de construction"), LineForm::ConstructionStart));
  for (const Construction& other : f_.constructions_)
    if (other.title == m.title) return fail(QStringLiteral("construction définie deux fois: ") + m.title, m.title);
  int formLine = 0, firstBodyLine = 0;
  if (!readConstructionLines(lines, start + 1, last, m, &formLine, &firstBodyLine)) return false;
  // Lines are numbered from 1, so 0 means that no form line was met.
  if (formLine == 0)
    return fail(QStringLiteral("la construction n'a pas de forme (« %1 »)").arg(exampleOf(LineForm::ConstructionForm)));
  std::vector<PatternItem> items;
  int nameInput = -1;
  QString err;
  if (!compileForm(m, &items, &nameInput, &err)) return failOnLine(formLine, err);
  if (!tryConstruction(m, items, nameInput, formLine, firstBodyLine)) {
    // Kept only from here on: the failures above return before there is a compiled form to
    // remember.
    failedForms_.push_back({items, m.inputs});
    return false;
  }
  f_.constructions_.push_back(std::move(m));
  return true;
}

bool FigureReader::readConstructionLines(const QStringList& lines, qsizetype from, qsizetype to, Construction& m,
                                         int* formLine, int* firstBodyLine) {
  bool header = true;
  for (qsizetype j = from; j < to; ++j) {
    const QString& line = lines[j];
    const int lineNo = static_cast<int>(j) + 1;
    if (line.size() > kMaxLineChars)
      return failOnLine(lineNo, QStringLiteral("ligne trop longue: plus de %1 caractères").arg(kMaxLineChars));
    // Once the form line is read, everything goes to the body untouched, blanks and comments
    // included. Body line k therefore stands at firstBodyLine + k, which readBody relies on to
    // place a fault.
    if (!header) {
      if (m.body.isEmpty()) *firstBodyLine = lineNo;
      m.body << line;
    } else if (isCommentLine(line)) {
      m.headerComments << line;
    } else if (startsAs(line, LineForm::Description)) {
      m.description = readForm(LineForm::Description, line)->front();
    } else if (startsAs(line, LineForm::Input)) {
      if (!readInput(line, lineNo, m)) return false;
    } else if (startsAs(line, LineForm::ConstructionForm)) {
      m.form = readForm(LineForm::ConstructionForm, line)->front();
      *formLine = lineNo;
      header = false;
    } else {
      return failOnLine(lineNo, QStringLiteral("la construction donne sa forme avant ses objets"));
    }
  }
  return true;
}

bool FigureReader::readInput(const QString& line, int lineNo, Construction& m) {
  const auto fields = readForm(LineForm::Input, line);
  if (!fields) return failOnLine(lineNo, howToWrite(QStringLiteral("entrée illisible"), LineForm::Input));
  Construction::Input in;
  in.formal = fields->at(0);
  const QString rest = fields->at(1).trimmed();
  // Only the first comma separates: "x, b, c" gives the type "x" and the description "b, c".
  const qsizetype comma = rest.indexOf(u',');
  const QString type = comma < 0 ? rest : rest.left(comma).trimmed();
  in.description = comma < 0 ? QString() : rest.mid(comma + 1).trimmed();
  if (!isName(in.formal)) return failOnLine(lineNo, QStringLiteral("nom d'entrée incorrect: ") + in.formal, in.formal);
  const auto kind = inputKindOf(type);
  if (!kind)
    return failOnLine(lineNo, QStringLiteral("genre d'entrée inconnu: %1 (%2)").arg(type, inputKindWords()), type);
  // An input with neither flag is a point, and is treated so by the trial and by bindInputs.
  in.isName = kind == InputKind::Name;
  in.isNumber = kind == InputKind::Number;
  // bodyScope looks inputs up by this name and takes the first match, so two alike would hide one
  // another.
  for (const auto& o : m.inputs)
    if (o.formal == in.formal) return failOnLine(lineNo, QStringLiteral("entrée répétée: ") + in.formal, in.formal);
  if (static_cast<int>(m.inputs.size()) >= kMaxConstructionInputs)
    return failOnLine(lineNo, QStringLiteral("trop d'entrées"));
  m.inputs.push_back(in);
  return true;
}

// The objects made here live in the trial's own figure and vanish with it, but the budget is the
// shared one, so trials count towards the same limits as real applications.
bool FigureReader::tryConstruction(const Construction& m, const std::vector<PatternItem>& items, int nameInput,
                                   int formLine, int firstBodyLine) {
  // On stand-in points and numbers: the body must read, and a fault in it
  // is said at its own line.
  Figure trial;
  trial.constructions_ = f_.constructions_;
  // The new construction comes last, and its body may apply only those before its own index. With
  // two earlier ones it is number 2 and sees 0 and 1, so it cannot apply itself.
  trial.constructions_.push_back(m);
  FigureReader r(trial, budget_);
  r.bodyLine_ = firstBodyLine;
  Scope s = r.mainScope();
  QStringList groups;
  for (const auto& it : items) {
    if (it.literal) continue;
    QStringList names;
    for (int k : it.inputs) {
      const Construction::Input& in = m.inputs[static_cast<size_t>(k)];
      names << in.formal;
      if (in.isName) continue;  // a name the body defines
      Node p;
      p.op = in.isNumber ? Op::FreeReal : Op::FreePoint;
      p.kind = in.isNumber ? Kind::Number : Kind::Point;
      if (!r.addNode(std::move(p), in.formal, s)) return fail(r.error());
    }
    groups << names.join(u',');
  }
  const QString trialName = m.inputs[static_cast<size_t>(nameInput)].formal;
  if (!s.available(trialName))
    return failOnLine(formLine, QStringLiteral("le nom de la construction est aussi un point: ") + trialName);
  if (r.applyConstruction(static_cast<int>(trial.constructions_.size()) - 1, items, nameInput, groups, trialName, s))
    return true;
  Fault inner = r.fault();
  inner.message = QStringLiteral("construction [") + m.title + QStringLiteral("]: ") + inner.message;
  // No line is set when the fault lies in no single body line, as when an output is left
  // undefined; the form line is then the nearest place.
  if (inner.line == 0) inner.line = formLine;
  // A name the body does not know is not the figure's to define.
  inner.unknown.clear();
  fault_ = inner;
  return false;
}

bool FigureReader::applyConstruction(int m, const std::vector<PatternItem>& items, int nameInput,
                                     const QStringList& groups, const QString& name, Scope& outer) {
  Application a{m, f_.constructions_[static_cast<size_t>(m)], name, outer, {}, {}, {}, {}};
  // The names the application gives to what it defines: the line's own for
  // the first, the ones in the line for the others.
  a.outputs.insert(a.c.inputs[static_cast<size_t>(nameInput)].formal, name);
  a.bound.assign(a.c.inputs.size(), -1);
  // The scope's functions hold a by reference, so it must stay where it is, and the scope must not
  // be used after this call.
  a.scope = bodyScope(a);
  return bindInputs(a, items, groups) && readBody(a) && defineOutputs(a, nameInput, groups);
}

FigureReader::Scope FigureReader::bodyScope(Application& a) {
  Scope s;
  // The body sees its inputs and what it has defined, not the outer names. Name inputs are skipped
  // because their objects are found in local, once the body defines them.
  s.find = [&a](const QString& n) {
    for (size_t k = 0; k < a.c.inputs.size(); ++k)
      if (!a.c.inputs[k].isName && a.c.inputs[k].formal == n) return a.bound[k];
    return a.local.value(n, -1);
  };
  s.available = [&a](const QString& n) {
    for (const auto& in : a.c.inputs)
      if (!in.isName && in.formal == n) return false;
    return !a.local.contains(n);
  };
  s.define = [&a](const QString& n, int i) { a.local.insert(n, i); };
  // An output is stored as its scope stores the name it is given (so that
  // an application inside a construction's body builds inner objects of
  // that construction); everything else is this application's own.
  s.stored = [&a](const QString& n) {
    if (auto o = a.outputs.constFind(n); o != a.outputs.cend()) return a.outer.stored(*o);
    // In a line defining M, the inner object H is stored as "M/H". If M's body defines an inner K
    // by another application, that one's H becomes "M/K/H".
    return std::pair{a.outer.stored(a.name).first + u'/' + n, true};
  };
  s.constructionsVisible = a.construction;
  s.inConstruction = true;
  return s;
}

bool FigureReader::bindInputs(Application& a, const std::vector<PatternItem>& items, const QStringList& groups) {
  // A fault in an input is found at the input's own place in the line.
  const QStringList tails = groupTails_;
  auto failAtInput = [&](qsizetype g, const QString& why) {
    fail(why, g < tails.size() ? tails[g] : QString());
    if (g < tails.size()) fault_.last = true;
    return false;
  };
  qsizetype g = 0;
  for (const auto& it : items) {
    if (it.literal) continue;
    const qsizetype here = g;
    const QString& text = groups[g++];
    const Construction::Input& first = a.c.inputs[static_cast<size_t>(it.inputs.front())];
    if (first.isNumber) {
      // A number input: an expression of the application's line, evaluated
      // where the line stands, that the body reads by the input's name.
      QString err;
      qsizetype errAt = -1;
      auto e = Expression::parse(text, lookupIn(a.outer), &err, &errAt);
      // Where in the line: the input's place, then the fault's in it.
      if (!e) return failInExpression(here < tails.size() ? tails[here] : text, err, errAt);
      if (e->type() != Type::Number) return failAtInput(here, QStringLiteral("un nombre attendu: ") + text);
      Node nd;
      nd.op = Op::Expression;
      nd.kind = Kind::Number;
      nd.exprs.push_back(std::move(*e));
      // The expression read its names in the outer scope, but its node is added in the body's, as
      // an inner object. defined_ must be taken at once, before another object replaces it.
      if (!addNode(std::move(nd), first.formal, a.scope)) return false;
      a.bound[static_cast<size_t>(it.inputs.front())] = defined_;
      continue;
    }
    if (first.isName) {
      if (!isName(text)) return failAtInput(here, QStringLiteral("nom d'objet incorrect: ") + text);
      // The name must be free outside and not be used twice in the same line, which the outer
      // scope cannot tell since nothing is defined there until the end. std::find on a QHash
      // compares values, here the names given.
      if (!a.outer.available(text) || text == a.name ||
          std::find(a.outputs.cbegin(), a.outputs.cend(), text) != a.outputs.cend())
        return failAtInput(here, QStringLiteral("nom déjà pris: ") + text + takenAt(text, a.outer));
      a.outputs.insert(first.formal, text);
      continue;
    }
    auto names = splitPoints(text, static_cast<int>(it.inputs.size()), {}, a.outer);
    if (!names) return false;
    for (size_t k = 0; k < it.inputs.size(); ++k) {
      const int p = resolvePoint((*names)[static_cast<qsizetype>(k)], a.outer);
      if (p < 0) return false;
      a.bound[static_cast<size_t>(it.inputs[k])] = p;
    }
  }
  return true;
}

bool FigureReader::readBody(Application& a) {
  int lastBody = -1;
  // While a construction is tried, a fault of its own body is said at its line.
  struct Depth {
    // Counting through a destructor restores the depth on each return path, failures included.
    int& n;
    explicit Depth(int& n) : n(n) { ++n; }
    ~Depth() { --n; }
  } depth(applying_);
  auto atBodyLine = [&](qsizetype k) {
    if (bodyLine_ > 0 && applying_ == 1 && fault_.line == 0) fault_.line = bodyLine_ + static_cast<int>(k);
    return false;
  };
  for (qsizetype k = 0; k < a.c.body.size(); ++k) {
    const QString& line = a.c.body[k];
    budget_->bodyChars += line.size();
    // The counters add up over nested applications, which can multiply: with ten constructions
    // each applying the previous one twice, a single use of the tenth reads the first body 2^9 =
    // 512 times. Blank and comment lines count too.
    if (++budget_->bodyLines > kMaxBodyLines || budget_->bodyChars > kMaxBodyChars)
      return fail(QStringLiteral("constructions trop longues à appliquer: plus de %1 lignes ou %2 caractères")
                      .arg(kMaxBodyLines)
                      .arg(kMaxBodyChars));
    if (line.trimmed().isEmpty() || isCommentLine(line)) continue;
    if (isIndented(line)) {
      if (lastBody < 0) {
        fail(QStringLiteral("attributs sans objet dans la construction"));
        return atBodyLine(k);
      }
      QString unknown;
      auto st = parseStyle(line, f_.nodes_[static_cast<size_t>(lastBody)].style, &unknown);
      if (!st) {
        fail(unknownAttribute(unknown), unknown);
        return atBodyLine(k);
      }
      f_.nodes_[static_cast<size_t>(lastBody)].style = *st;
      continue;
    }
    if (!objectLine(line.simplified(), a.scope)) return atBodyLine(k);
    // When the line was itself an application, defined_ is its main output, so the attributes that
    // follow go to that object.
    lastBody = defined_;
  }
  return true;
}

bool FigureReader::defineOutputs(Application& a, int nameInput, const QStringList& groups) {
  const QString& output = a.c.inputs[static_cast<size_t>(nameInput)].formal;
  const int out = a.local.value(output, -1);
  if (out < 0) return fail(QStringLiteral("la construction ne définit pas ") + output, output);
  for (auto o = a.outputs.cbegin(); o != a.outputs.cend(); ++o) {
    const int i = a.local.value(o.key(), -1);
    if (i < 0) return fail(QStringLiteral("la construction ne définit pas ") + o.key(), o.key());
    Node& nd = f_.nodes_[static_cast<size_t>(i)];
    // An object that a nested application already marked is marked again here, so the outermost
    // application it is an output of wins. The body's attributes are all read by now, so bodyStyle
    // holds the style as the body leaves it.
    nd.construction = a.construction;
    nd.bodyStyle = nd.style;
    if (i != out) {
      nd.writtenWith = out;
      // Said where its name stands in the line that applies the construction.
      if (!a.outer.inConstruction) nd.at = here(o.value());
    }
  }
  f_.nodes_[static_cast<size_t>(out)].slotTexts = groups;
  // Defined outside in the order of their definitions.
  std::vector<std::pair<int, QString>> defined;
  for (auto o = a.outputs.cbegin(); o != a.outputs.cend(); ++o) defined.push_back({a.local.value(o.key()), o.value()});
  // QHash has no fixed order, so the pairs are sorted by object index: outputs at 7 and 5 are
  // defined as 5, then 7.
  std::sort(defined.begin(), defined.end());
  for (const auto& [i, given] : defined) a.outer.define(given, i);
  // The last body line may have defined something else; the caller must find the main output here.
  defined_ = out;
  return true;
}

}  // namespace lv::geometry
