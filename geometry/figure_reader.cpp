// Reading a figure text: one pass over its lines, every object built from the
// ones before it. Any line not understood refuses the whole text. This file
// holds the whole text's walk, the settings, the free values, the frame and
// the rules; the other kinds of line have files of their own.
#include "geometry/figure_reader.h"

#include <algorithm>
#include <cmath>

#include "geometry/number_format.h"
#include "geometry/style_text.h"

namespace lv::geometry {

bool isName(const QString& s) {
  if (s.isEmpty() || s.size() > kMaxNameLength) return false;
  if (!(s[0].isLetter() || s[0] == u'_')) return false;
  for (QChar c : s)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return s != u"et" && s != u"ou" && s != u"non";
}

std::optional<Type> typeOfKind(Kind k) {
  switch (k) {
    case Kind::Number:
      return Type::Number;
    case Kind::Point:
      return Type::Point;
    case Kind::Vector:
      return Type::Vector;
    default:
      return std::nullopt;
  }
}

namespace {

QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines << text.mid(start);
  return lines;
}

}  // namespace

// The column of a fault in its line, counted from 1: where the text at fault
// stands as a whole word after the line's first word (its last place for an
// expression, which ends its line), or else the line's first word.
int FigureReader::columnOf(const QString& raw, const Fault& f) {
  qsizetype first = 0;
  while (first < raw.size() && raw[first].isSpace()) ++first;
  if (f.atEnd) {
    qsizetype end = raw.size();
    while (end > first && raw[end - 1].isSpace()) --end;
    return static_cast<int>(end) + 1;
  }
  if (f.at.isEmpty()) return static_cast<int>(first) + 1;
  auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
  auto find = [&](const QString& what, bool last) -> qsizetype {
    qsizetype from = raw.indexOf(u' ', first);
    if (from < 0) from = first;
    qsizetype found = -1;
    for (qsizetype k = raw.indexOf(what, from); k >= 0; k = raw.indexOf(what, k + 1)) {
      const bool startOk = !nameChar(what.front()) || k == 0 || !nameChar(raw[k - 1]);
      const qsizetype e = k + what.size();
      const bool endOk = !nameChar(what.back()) || e >= raw.size() || !nameChar(raw[e]);
      if (startOk && endOk) {
        found = k;
        if (!last) break;
      }
    }
    return found;
  };
  qsizetype k = find(f.at, f.last);
  // Blanks collapsed when the line was read: look for the fault's first word.
  if (k < 0) k = find(f.at.simplified().section(u' ', 0, 0), f.last);
  return static_cast<int>(k < 0 ? first : k) + 1;
}

void FigureReader::record(const QStringList& lines) {
  if (fault_.message.isEmpty()) fault_.message = QStringLiteral("ligne illisible");
  const int lineNo = fault_.line > 0 ? fault_.line : line_;
  const QString raw = lineNo >= 1 && lineNo <= lines.size() ? lines[lineNo - 1] : QString();
  // A name whose own line failed is not said again at each line that uses it.
  qsizetype n = 0;
  while (n < fault_.at.size() && (fault_.at[n].isLetterOrNumber() || fault_.at[n] == u'_')) ++n;
  bool echo = n > 0 && failedNames_.contains(fault_.at.left(n));
  // Nor is a line that applies a construction whose own definition failed.
  echo = echo || (failedConstruction_ && fault_.message.startsWith(u"construction inconnue: "));
  if (!echo) errors_.push_back({lineNo, columnOf(raw, fault_), fault_.message});
  clearFault();
}

bool FigureReader::readAll(const QString& text) {
  if (text.size() > kMaxTextChars) {
    // A fault of the whole text: no line to name.
    errors_.push_back({0, 0, QStringLiteral("texte trop long: plus de %1 caractères").arg(kMaxTextChars)});
    return false;
  }
  const QStringList lines = splitLines(text);
  qsizetype i = 0;
  while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
  line_ = static_cast<int>(std::min(i, lines.size() - 1)) + 1;
  if (i >= lines.size() || !(lines[i] == u"Figure" || lines[i].startsWith(u"Figure "))) {
    fail(QStringLiteral("le texte commence par « Figure »"));
    record(lines);
    return false;
  }
  f_.title_ = lines[i].mid(7);
  ++i;
  bool ended = false, skipIndented = false;
  for (; i < lines.size() && !stopped_; ++i) {
    const QString& line = lines[i];
    line_ = static_cast<int>(i) + 1;
    if (line.size() > kMaxLineChars) {
      fail(QStringLiteral("ligne trop longue: plus de %1 caractères").arg(kMaxLineChars));
      record(lines);
      skipIndented = true;
      if (static_cast<int>(errors_.size()) >= kMaxErrors) return false;
      continue;
    }
    if (ended) {
      if (!line.trimmed().isEmpty()) {
        fail(QStringLiteral("texte après « Fin de la figure »"));
        record(lines);
        break;
      }
      continue;
    }
    if (f_.comment_) {
      if (line == u"Fin de la figure")
        ended = true;
      else
        f_.comment_->push_back(line);
      continue;
    }
    if (line.trimmed().isEmpty()) continue;
    if (isCommentLine(line)) {
      pendingComments_ << line;
      continue;
    }
    // The attributes and values under a line that failed go with it.
    if (skipIndented && isIndented(line)) continue;
    skipIndented = false;
    if (line == u"Fin de la figure") {
      ended = true;
      continue;
    }
    const bool construction = line.startsWith(u"Début de [");
    const size_t constructions = f_.constructions_.size(), nodes = f_.nodes_.size(), commands = f_.commands_.size(),
                 sticks = f_.sticks_.size(), messages = f_.messages_.size();
    const bool ok = construction ? readConstruction(lines, i) : readLine(line);
    if (ok) {
      // Comment lines go with the next line that is written back as it is
      // read: a construction, an object, a command, a rule.
      QStringList* to = nullptr;
      if (f_.constructions_.size() > constructions)
        to = &f_.constructions_.back().comments;
      else if (f_.nodes_.size() > nodes)
        to = &f_.nodes_[static_cast<size_t>(lastObject_)].comments;
      else if (f_.commands_.size() > commands)
        to = &f_.commands_.back().comments;
      else if (f_.sticks_.size() > sticks)
        to = &f_.sticks_.back().comments;
      else if (f_.messages_.size() > messages)
        to = &f_.messageComments_.back();
      if (to) {
        *to = std::move(pendingComments_);
        pendingComments_.clear();
      }
      continue;
    }
    failedConstruction_ = failedConstruction_ || construction;
    record(lines);
    if (!isIndented(line)) {
      skipIndented = true;
      last_ = Last::None;
      const QString head = line.simplified();
      qsizetype n = 0;
      while (n < head.size() && (head[n].isLetterOrNumber() || head[n] == u'_')) ++n;
      if (isName(head.left(n))) failedNames_.insert(head.left(n));
    }
    if (static_cast<int>(errors_.size()) >= kMaxErrors) {
      errors_.push_back({line_, 1, QStringLiteral("trop d'erreurs: la lecture s'arrête ici")});
      return false;
    }
  }
  f_.lastComments_ = std::move(pendingComments_);
  if (!ended && !stopped_) {
    line_ = static_cast<int>(lines.size());
    fail(QStringLiteral("il manque « Fin de la figure »"));
    fault_.atEnd = true;  // at the very end of the text
    record(lines);
  }
  for (size_t k = 0; k < f_.nodes_.size(); ++k) {
    const Node& n = f_.nodes_[k];
    if (!n.internal &&
        (n.op == Op::FreeInteger || n.op == Op::FreeReal || n.op == Op::FreePoint || n.op == Op::PointOnSegment) &&
        !n.hasValue) {
      failOnLine(nodeLines_[k], QStringLiteral("l'objet libre ") + n.name +
                                    QStringLiteral(" n'a pas de valeur: écrire sa valeur sur la ligne suivante"));
      record(lines);
    }
  }
  for (size_t k = 0; k < f_.commands_.size(); ++k) {
    const Command& c = f_.commands_[k];
    if (c.kind == Command::Kind::Reset && !placesRead_.contains(static_cast<int>(k)) && !c.objects.empty()) {
      failOnLine(commandLines_[k], QStringLiteral("la commande ") + c.name +
                                       QStringLiteral(" n'a pas ses places mémorisées sur la ligne suivante"));
      record(lines);
    }
  }
  if (!errors_.empty()) {
    // A name used before the line that defines it: say where it is defined.
    for (ReadError& e : errors_)
      for (const char16_t* head : {u"objet inconnu: ", u"point inconnu: "})
        if (e.message.startsWith(QStringView(head))) {
          const int k = names_.value(e.message.mid(QStringView(head).size()), -1);
          if (k >= 0 && nodeLines_[static_cast<size_t>(k)] > e.line)
            e.message += QStringLiteral(", défini plus bas (ligne %1): un objet se définit avant d'être utilisé")
                             .arg(nodeLines_[static_cast<size_t>(k)]);
        }
    std::stable_sort(errors_.begin(), errors_.end(), [](const ReadError& a, const ReadError& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return false;
  }
  f_.homeWindow_ = f_.window_;
  return true;
}

bool FigureReader::readLine(const QString& line) {
  if (isIndented(line)) return readIndented(line.trimmed());
  last_ = Last::None;
  if (line.startsWith(u"Numéro de version: ")) {
    const QString v = line.mid(19);
    if (!f_.version_.isEmpty()) return fail(QStringLiteral("numéro de version donné deux fois"));
    if (!parseNumber(v)) return fail(QStringLiteral("numéro de version: un nombre"), v);
    f_.version_ = v;
    return true;
  }
  if (line.startsWith(u"Position de ")) return readFrame(line);
  if (line == u"Angles en degrés par défaut" || line == u"Angles en radians par défaut") {
    if (f_.angleLine_ != Figure::AngleLine::None) return fail(QStringLiteral("unité des angles donnée deux fois"));
    const bool deg = line.contains(u"degrés");
    f_.angleLine_ = deg ? Figure::AngleLine::Degrees : Figure::AngleLine::Radians;
    f_.unit_ = deg ? AngleUnit::Degrees : AngleUnit::Radians;
    return true;
  }
  if (line.startsWith(u"Options interdites:")) {
    const QString list = line.mid(19).trimmed();
    if (f_.barredOptions_) return fail(QStringLiteral("options données deux fois"));
    if (!list.isEmpty())
      for (const QString& o : list.split(u',')) {
        bool ok = false;
        o.trimmed().toInt(&ok);
        if (!ok) return fail(QStringLiteral("numéro d'option: ") + o.trimmed(), o.trimmed());
      }
    f_.barredOptions_ = list;
    return true;
  }
  if (line == u"Commentaire") {
    f_.comment_ = QStringList{};
    return true;
  }
  if (line.startsWith(u"Le point ") &&
      (line.contains(u" doit coller au point ") || line.contains(u" affiche le message: ")))
    return readRule(line);
  const QString simple = line.simplified();
  const qsizetype sp = simple.indexOf(u' ');
  if (sp > 0 && (QStringView(simple).mid(sp).startsWith(u" commande:") ||
                 QStringView(simple).mid(sp).startsWith(u" commande de la touche ")))
    return readCommand(simple.left(sp), simple.mid(sp + 1));
  Scope s = mainScope();
  if (!objectLine(simple, s)) return false;
  last_ = Last::Object;
  lastObject_ = defined_;
  return true;
}

bool FigureReader::readIndented(const QString& t) {
  if (t.startsWith(u"Objet libre ")) {
    if (last_ != Last::Object) return fail(QStringLiteral("valeur sans objet"));
    return readValue(t, lastObject_);
  }
  if (t.startsWith(u"Places mémorisées de ")) {
    if (last_ != Last::Command) return fail(QStringLiteral("places sans commande"));
    return readPlaces(t);
  }
  if (last_ != Last::Object && last_ != Last::Frame) return fail(QStringLiteral("attributs sans objet"));
  Node& nd = f_.nodes_[static_cast<size_t>(lastObject_)];
  QString unknown;
  auto st = parseStyle(t, nd.style, &unknown);
  if (!st) return fail(QStringLiteral("attribut inconnu: ") + unknown, unknown);
  nd.style = *st;
  return true;
}

bool FigureReader::readValue(const QString& t, int index) {
  Node& nd = f_.nodes_[static_cast<size_t>(index)];
  const QString head = QStringLiteral("Objet libre ") + nd.name;
  if (!t.startsWith(head + QStringLiteral(", "))) {
    nd.hasValue = true;  // said once: no "has no value" after it
    const QString other = t.mid(12).section(u',', 0, 0).trimmed();
    return fail(QStringLiteral("valeur d'un autre objet: ") + other + QStringLiteral(" au lieu de ") + nd.name, other);
  }
  const QString rest = t.mid(head.size() + 2);
  if (nd.hasValue) return fail(QStringLiteral("valeur donnée deux fois"));
  if (const QString why = applyValue(nd, rest); !why.isEmpty()) {
    nd.hasValue = true;
    if (const qsizetype c = decimalComma(rest); c >= 0) return fail(decimalCommaMessage(rest, c), rest.mid(c));
    return fail(why, rest);
  }
  nd.hasValue = true;
  return true;
}

QString FigureReader::applyValue(Node& nd, const QString& rest) {
  if (nd.op == Op::FreePoint) {
    const QString want = QStringLiteral("valeur incorrecte: un point libre prend « coordonnées: x, y »");
    if (!rest.startsWith(u"coordonnées: ")) return want;
    const QStringList xy = rest.mid(13).split(u',');
    if (xy.size() != 2) return want;
    auto x = parseNumber(xy[0]), y = parseNumber(xy[1]);
    if (!x || !y) return QStringLiteral("valeur incorrecte: coordonnées illisibles ou hors des limites");
    nd.place = {*x, *y};
    return {};
  }
  if (nd.op == Op::FreeInteger || nd.op == Op::FreeReal || nd.op == Op::PointOnSegment) {
    if (!rest.startsWith(u"paramètre: ")) return QStringLiteral("valeur incorrecte: « paramètre: v » attendu");
    auto v = parseNumber(rest.mid(11));
    if (!v) return QStringLiteral("valeur incorrecte: paramètre illisible ou hors des limites");
    if (nd.op == Op::FreeInteger && *v != std::floor(*v))
      return QStringLiteral("valeur incorrecte: le paramètre d'un entier est un nombre entier");
    const double lo = nd.op == Op::PointOnSegment ? 0.0 : nd.lo, hi = nd.op == Op::PointOnSegment ? 1.0 : nd.hi;
    nd.param = std::clamp(*v, lo, hi);
    return {};
  }
  return QStringLiteral("valeur incorrecte: cet objet ne prend pas de valeur");
}

bool FigureReader::readFrame(const QString& line) {
  // Position de NAME: Xmin: a, Xmax: b, Ymax: c
  const qsizetype colon = line.indexOf(QStringLiteral(": Xmin: "));
  if (colon < 0)
    return fail(QStringLiteral("position du repère: écrire « Position de NOM: Xmin: a, Xmax: b, Ymax: c »"));
  const QString name = line.mid(12, colon - 12);
  const QString rest = line.mid(colon + 8);
  const qsizetype a = rest.indexOf(QStringLiteral(", Xmax: ")), b = rest.indexOf(QStringLiteral(", Ymax: "));
  if (a < 0 || b < a)
    return fail(QStringLiteral("position du repère: écrire « Position de NOM: Xmin: a, Xmax: b, Ymax: c »"), rest);
  if (const qsizetype c = decimalComma(rest); c >= 0) return fail(decimalCommaMessage(rest, c), rest.mid(c));
  auto xmin = parseNumber(rest.left(a)), xmax = parseNumber(rest.mid(a + 8, b - a - 8)),
       ymax = parseNumber(rest.mid(b + 8));
  if (!xmin) return fail(QStringLiteral("Xmin: un nombre"), rest.left(a));
  if (!xmax) return fail(QStringLiteral("Xmax: un nombre"), rest.mid(a + 8, b - a - 8));
  if (!ymax) return fail(QStringLiteral("Ymax: un nombre"), rest.mid(b + 8));
  if (!(*xmin < *xmax)) return fail(QStringLiteral("Xmin doit être plus petit que Xmax"), rest.left(a));
  if (f_.frame_ >= 0) return fail(QStringLiteral("un seul repère"));
  if (!isName(name)) return fail(QStringLiteral("nom du repère incorrect: ") + name, name);
  if (names_.contains(name)) return fail(QStringLiteral("nom déjà pris: ") + name, name);
  Node nd;
  nd.op = Op::Frame;
  nd.kind = Kind::Frame;
  Scope s = mainScope();
  if (!addNode(std::move(nd), name, s)) return false;
  f_.frame_ = static_cast<int>(f_.nodes_.size()) - 1;
  f_.window_ = {*xmin, *xmax, *ymax};
  last_ = Last::Frame;
  lastObject_ = f_.frame_;
  return true;
}

bool FigureReader::readRule(const QString& line) {
  const QString rest = line.mid(9);
  const qsizetype sp = rest.indexOf(u' ');
  if (sp <= 0) return fail(QStringLiteral("règle illisible"));
  const int p = names_.value(rest.left(sp), -1);
  if (p < 0 || f_.nodes_[static_cast<size_t>(p)].kind != Kind::Point)
    return fail(QStringLiteral("point inconnu: ") + rest.left(sp), rest.left(sp));
  const QString tail = rest.mid(sp);
  if (tail.startsWith(u" doit coller au point ")) {
    // … à moins de d: a distance, an expression of the figure's objects.
    static const QString kWithin = QStringLiteral(" à moins de ");
    QString target = tail.mid(22);
    std::optional<Expression> within;
    if (const qsizetype w = target.indexOf(kWithin); w >= 0) {
      const QString text = target.mid(w + kWithin.size()).trimmed();
      target = target.left(w);
      QString err;
      qsizetype errAt = -1;
      Scope s = mainScope();
      within = Expression::parse(text, lookupIn(s), &err, &errAt);
      if (!within) return failInExpression(text, err, errAt);
      if (within->type() != Type::Number) return fail(QStringLiteral("la distance est un nombre: ") + text, text);
      cost_ += within->terms();
    }
    const int t = names_.value(target, -1);
    if (t < 0 || t == p || f_.nodes_[static_cast<size_t>(t)].kind != Kind::Point)
      return fail(QStringLiteral("point cible inconnu: ") + target, target);
    const Op op = f_.nodes_[static_cast<size_t>(p)].op;
    if (op != Op::FreePoint && op != Op::PointOnSegment)
      return fail(QStringLiteral("seul un point libre colle: ") + rest.left(sp) + QStringLiteral(" est construit"),
                  rest.left(sp));
    if (static_cast<int>(f_.sticks_.size()) >= kMaxStickRules) return fail(QStringLiteral("trop de règles"));
    f_.sticks_.push_back({p, t, {}, std::move(within)});
    return true;
  }
  if (tail.startsWith(u" affiche le message: ")) {
    const QString msg = tail.mid(21);
    Node& nd = f_.nodes_[static_cast<size_t>(p)];
    if (msg.trimmed().isEmpty()) return fail(QStringLiteral("message vide"), QStringLiteral("affiche"));
    if (!nd.message.isEmpty())
      return fail(QStringLiteral("le point %1 affiche déjà un message, ligne %2: un seul message par point")
                      .arg(nd.name)
                      .arg(messageLines_.value(p)),
                  nd.name);
    if (static_cast<int>(f_.messages_.size()) >= kMaxMessages) return fail(QStringLiteral("trop de messages"));
    messageLines_.insert(p, line_);
    nd.message = msg;
    f_.messages_.push_back(p);
    f_.messageComments_.emplace_back();
    return true;
  }
  return fail(QStringLiteral("règle inconnue: ") + line, tail);
}

std::optional<Figure> Figure::read(const QString& text, std::vector<ReadError>* errors) {
  Figure f;
  FigureReader r(f);
  if (!r.readAll(text)) {
    if (errors) *errors = r.errors();
    return std::nullopt;
  }
  f.evaluate();
  return f;
}

std::optional<Figure> Figure::read(const QString& text, ReadError* error) {
  std::vector<ReadError> all;
  auto f = read(text, error ? &all : nullptr);
  if (!f && error && !all.empty()) *error = all.front();
  return f;
}

std::optional<Figure> Figure::read(const QString& text, QString* error) {
  ReadError e;
  auto f = read(text, error ? &e : nullptr);
  // A fault of the whole text, found before its first line, has no number.
  if (!f && error) *error = e.line > 0 ? QStringLiteral("ligne %1: %2").arg(e.line).arg(e.message) : e.message;
  return f;
}

}  // namespace lv::geometry
