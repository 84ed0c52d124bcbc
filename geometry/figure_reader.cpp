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

bool FigureReader::readAll(const QString& text) {
  if (text.size() > kMaxTextChars) return fail(QStringLiteral("texte trop long"));
  const QStringList lines = splitLines(text);
  qsizetype i = 0;
  while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
  line_ = static_cast<int>(std::min(i, lines.size() - 1)) + 1;
  if (i >= lines.size() || !(lines[i] == u"Figure" || lines[i].startsWith(u"Figure ")))
    return fail(QStringLiteral("le texte commence par « Figure »"));
  f_.title_ = lines[i].mid(7);
  ++i;
  bool ended = false;
  for (; i < lines.size(); ++i) {
    const QString& line = lines[i];
    line_ = static_cast<int>(i) + 1;
    if (line.size() > kMaxLineChars) return fail(QStringLiteral("ligne trop longue"));
    if (ended) {
      if (!line.trimmed().isEmpty()) return fail(QStringLiteral("texte après « Fin de la figure »"));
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
    if (line == u"Fin de la figure") {
      ended = true;
      continue;
    }
    if (line.startsWith(u"Début de [")) {
      if (!readMacro(lines, i)) return false;
      continue;
    }
    if (!readLine(line)) return false;
  }
  if (!ended) return fail(QStringLiteral("il manque « Fin de la figure »"));
  for (const Node& n : f_.nodes_)
    if (!n.internal &&
        (n.op == Op::FreeInteger || n.op == Op::FreeReal || n.op == Op::FreePoint || n.op == Op::PointOnSegment) &&
        !n.hasValue)
      return fail(QStringLiteral("l'objet libre ") + n.name + QStringLiteral(" n'a pas de valeur"));
  for (const Command& c : f_.commands_)
    if (c.kind == Command::Kind::Reset && c.places.empty() && !c.objects.empty())
      return fail(QStringLiteral("la commande ") + c.name + QStringLiteral(" n'a pas ses places mémorisées"));
  f_.homeWindow_ = f_.window_;
  return true;
}

bool FigureReader::readLine(const QString& line) {
  if (isIndented(line)) return readIndented(line.trimmed());
  last_ = Last::None;
  if (line.startsWith(u"Numéro de version: ")) {
    const QString v = line.mid(19);
    if (!parseNumber(v) || !f_.version_.isEmpty()) return fail(QStringLiteral("numéro de version"));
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
        if (!ok) return fail(QStringLiteral("numéro d'option"));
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
  auto st = parseStyle(t, nd.style);
  if (!st) return fail(QStringLiteral("attributs inconnus: ") + t);
  nd.style = *st;
  return true;
}

bool FigureReader::readValue(const QString& t, int index) {
  Node& nd = f_.nodes_[static_cast<size_t>(index)];
  const QString head = QStringLiteral("Objet libre ") + nd.name;
  if (!t.startsWith(head + QStringLiteral(", "))) return fail(QStringLiteral("valeur d'un autre objet"));
  const QString rest = t.mid(head.size() + 2);
  if (nd.hasValue) return fail(QStringLiteral("valeur donnée deux fois"));
  if (!applyValue(nd, rest)) return fail(QStringLiteral("valeur incorrecte: ") + t);
  nd.hasValue = true;
  return true;
}

bool FigureReader::applyValue(Node& nd, const QString& rest) {
  if (nd.op == Op::FreePoint) {
    if (!rest.startsWith(u"coordonnées: ")) return false;
    const QStringList xy = rest.mid(13).split(u',');
    if (xy.size() != 2) return false;
    auto x = parseNumber(xy[0]), y = parseNumber(xy[1]);
    if (!x || !y) return false;
    nd.place = {*x, *y};
    return true;
  }
  if (nd.op == Op::FreeInteger || nd.op == Op::FreeReal || nd.op == Op::PointOnSegment) {
    if (!rest.startsWith(u"paramètre: ")) return false;
    auto v = parseNumber(rest.mid(11));
    if (!v) return false;
    if (nd.op == Op::FreeInteger && *v != std::floor(*v)) return false;
    const double lo = nd.op == Op::PointOnSegment ? 0.0 : nd.lo, hi = nd.op == Op::PointOnSegment ? 1.0 : nd.hi;
    nd.param = std::clamp(*v, lo, hi);
    return true;
  }
  return false;
}

bool FigureReader::readFrame(const QString& line) {
  // Position de NAME: Xmin: a, Xmax: b, Ymax: c
  const qsizetype colon = line.indexOf(QStringLiteral(": Xmin: "));
  if (colon < 0) return fail(QStringLiteral("position du repère"));
  const QString name = line.mid(12, colon - 12);
  const QString rest = line.mid(colon + 8);
  const qsizetype a = rest.indexOf(QStringLiteral(", Xmax: ")), b = rest.indexOf(QStringLiteral(", Ymax: "));
  if (a < 0 || b < a) return fail(QStringLiteral("position du repère"));
  auto xmin = parseNumber(rest.left(a)), xmax = parseNumber(rest.mid(a + 8, b - a - 8)),
       ymax = parseNumber(rest.mid(b + 8));
  if (!xmin || !xmax || !ymax || !(*xmin < *xmax)) return fail(QStringLiteral("fenêtre du repère"));
  if (f_.frame_ >= 0) return fail(QStringLiteral("un seul repère"));
  if (!isName(name) || names_.contains(name)) return fail(QStringLiteral("nom du repère"));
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
    return fail(QStringLiteral("point inconnu: ") + rest.left(sp));
  const QString tail = rest.mid(sp);
  if (tail.startsWith(u" doit coller au point ")) {
    const int t = names_.value(tail.mid(22), -1);
    if (t < 0 || t == p || f_.nodes_[static_cast<size_t>(t)].kind != Kind::Point)
      return fail(QStringLiteral("point cible inconnu: ") + tail.mid(22));
    const Op op = f_.nodes_[static_cast<size_t>(p)].op;
    if (op != Op::FreePoint && op != Op::PointOnSegment) return fail(QStringLiteral("seul un point libre colle"));
    if (static_cast<int>(f_.sticks_.size()) >= kMaxStickRules) return fail(QStringLiteral("trop de règles"));
    f_.sticks_.push_back({p, t});
    return true;
  }
  if (tail.startsWith(u" affiche le message: ")) {
    const QString msg = tail.mid(21);
    Node& nd = f_.nodes_[static_cast<size_t>(p)];
    if (msg.isEmpty() || !nd.message.isEmpty()) return fail(QStringLiteral("message"));
    if (static_cast<int>(f_.messages_.size()) >= kMaxMessages) return fail(QStringLiteral("trop de messages"));
    nd.message = msg;
    f_.messages_.push_back(p);
    return true;
  }
  return fail(QStringLiteral("règle inconnue: ") + line);
}

std::optional<Figure> Figure::read(const QString& text, ReadError* error) {
  Figure f;
  FigureReader r(f);
  if (!r.readAll(text)) {
    if (error) *error = {r.line(), 1, r.error()};
    return std::nullopt;
  }
  f.evaluate();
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
