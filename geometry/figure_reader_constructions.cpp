// Named constructions: the block that defines one, tried on stand-in points
// when it is read, and its application, which adds its inner objects.
#include "geometry/figure_reader.h"

#include "geometry/style_text.h"

namespace lv::geometry {

const FigureReader::CompiledForm& FigureReader::form(int m) {
  if (forms_.size() <= static_cast<size_t>(m)) forms_.resize(static_cast<size_t>(m) + 1);
  CompiledForm& cf = forms_[static_cast<size_t>(m)];
  if (!cf.compiled) {
    cf.ok = compileForm(f_.macros_[static_cast<size_t>(m)], &cf.items, &cf.nameInput, nullptr);
    cf.compiled = true;
  }
  return cf;
}

bool FigureReader::readMacro(const QStringList& lines, qsizetype& i) {
  if (static_cast<int>(f_.macros_.size()) >= kMaxConstructions) return fail(QStringLiteral("trop de constructions"));
  Macro m;
  m.title = lines[i].mid(10);
  if (!m.title.endsWith(u']') || m.title.size() < 2) return fail(QStringLiteral("titre de construction"));
  m.title.chop(1);
  for (const Macro& other : f_.macros_)
    if (other.title == m.title) return fail(QStringLiteral("construction définie deux fois"));
  const QString end = QStringLiteral("Fin de [") + m.title + u']';
  bool header = true, closed = false;
  for (++i; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.size() > kMaxLineChars) {
      line_ = static_cast<int>(i) + 1;
      return fail(QStringLiteral("ligne trop longue"));
    }
    if (line == end) {
      closed = true;
      break;
    }
    if (header && line.startsWith(u"Description: ")) {
      m.description = line.mid(13);
    } else if (header && line.startsWith(u"Entrée ")) {
      const qsizetype colon = line.indexOf(u':');
      if (colon < 0) return fail(QStringLiteral("entrée illisible"));
      Macro::Input in;
      in.formal = line.mid(7, colon - 7);
      QString rest = line.mid(colon + 1).trimmed();
      const qsizetype comma = rest.indexOf(u',');
      const QString type = comma < 0 ? rest : rest.left(comma).trimmed();
      in.description = comma < 0 ? QString() : rest.mid(comma + 1).trimmed();
      if (!isName(in.formal) || (type != u"point" && type != u"nom"))
        return fail(QStringLiteral("entrée illisible: ") + line);
      in.isName = type == u"nom";
      for (const auto& o : m.inputs)
        if (o.formal == in.formal) return fail(QStringLiteral("entrée répétée"));
      if (static_cast<int>(m.inputs.size()) >= kMaxConstructionInputs) return fail(QStringLiteral("trop d'entrées"));
      m.inputs.push_back(in);
    } else if (header && line.startsWith(u"Forme: ")) {
      m.form = line.mid(7);
      header = false;
    } else if (header) {
      return fail(QStringLiteral("la construction donne sa forme avant ses objets"));
    } else {
      m.body << line;
    }
  }
  if (!closed) return fail(QStringLiteral("il manque ") + end);
  std::vector<PatternItem> items;
  int nameInput = -1;
  QString err;
  if (!compileForm(m, &items, &nameInput, &err)) return fail(err);
  // Try the construction on stand-in points: its body must read.
  Figure trial;
  trial.macros_ = f_.macros_;
  trial.macros_.push_back(m);
  FigureReader r(trial, budget_);
  Scope s = r.mainScope();
  QStringList groups;
  for (const auto& it : items) {
    if (it.literal) continue;
    QStringList names;
    for (int k : it.inputs) {
      Node p;
      p.op = Op::FreePoint;
      const QString formal = m.inputs[static_cast<size_t>(k)].formal;
      if (!r.addNode(std::move(p), formal, s)) return fail(r.error());
      names << formal;
    }
    groups << names.join(u',');
  }
  const QString trialName = m.inputs[static_cast<size_t>(nameInput)].formal;
  if (!s.available(trialName)) return fail(QStringLiteral("le nom de la construction est aussi un point"));
  if (!r.applyMacro(static_cast<int>(trial.macros_.size()) - 1, items, nameInput, groups, trialName, s))
    return fail(QStringLiteral("construction [") + m.title + QStringLiteral("]: ") + r.error());
  f_.macros_.push_back(std::move(m));
  return true;
}

bool FigureReader::applyMacro(int m, const std::vector<PatternItem>& items, int nameInput, const QStringList& groups,
                              const QString& name, Scope& outer) {
  const Macro& mac = f_.macros_[static_cast<size_t>(m)];
  std::vector<int> bound(mac.inputs.size(), -1);
  qsizetype g = 0;
  for (const auto& it : items) {
    if (it.literal) continue;
    auto names = splitPoints(groups[g++], static_cast<int>(it.inputs.size()), {}, outer);
    if (!names) return false;
    for (size_t k = 0; k < it.inputs.size(); ++k) {
      const int p = resolvePoint((*names)[static_cast<qsizetype>(k)], outer);
      if (p < 0) return false;
      bound[static_cast<size_t>(it.inputs[k])] = p;
    }
  }
  const QString output = mac.inputs[static_cast<size_t>(nameInput)].formal;
  QHash<QString, int> local;
  Scope s;
  s.find = [&](const QString& n) {
    for (size_t k = 0; k < mac.inputs.size(); ++k)
      if (!mac.inputs[k].isName && mac.inputs[k].formal == n) return bound[k];
    return local.value(n, -1);
  };
  s.available = [&](const QString& n) {
    for (const auto& in : mac.inputs)
      if (!in.isName && in.formal == n) return false;
    return !local.contains(n);
  };
  s.define = [&](const QString& n, int i) { local.insert(n, i); };
  s.stored = [&](const QString& n) { return n == output ? std::pair{name, false} : std::pair{name + u'/' + n, true}; };
  s.macrosVisible = m;
  s.inConstruction = true;
  int lastBody = -1;
  for (const QString& line : mac.body) {
    if (++budget_->bodyLines > kMaxBodyLines) return fail(QStringLiteral("constructions trop longues à appliquer"));
    if (line.trimmed().isEmpty()) continue;
    if (isIndented(line)) {
      if (lastBody < 0) return fail(QStringLiteral("attributs sans objet dans la construction"));
      auto st = parseStyle(line, f_.nodes_[static_cast<size_t>(lastBody)].style);
      if (!st) return fail(QStringLiteral("attributs inconnus: ") + line.trimmed());
      f_.nodes_[static_cast<size_t>(lastBody)].style = *st;
      continue;
    }
    const QString simple = line.simplified();
    if (!objectLine(simple, s)) return false;
    lastBody = defined_;
  }
  const int out = local.value(output, -1);
  if (out < 0) return fail(QStringLiteral("la construction ne définit pas ") + output);
  Node& o = f_.nodes_[static_cast<size_t>(out)];
  o.macro = m;
  o.slotTexts = groups;
  outer.define(name, out);
  defined_ = out;
  return true;
}

}  // namespace lv::geometry
