// Reading a figure text: one pass over its lines, every object built from the
// ones before it. Any line not understood refuses the whole text.
#include <QHash>
#include <functional>

#include "geometry/figure.h"
#include "geometry/number_format.h"
#include "geometry/ops.h"
#include "geometry/style_text.h"

namespace lv::geometry {

namespace {

constexpr int kMaxNodes = 20000;
constexpr int kMaxNameLength = 64;

bool isName(const QString& s) {
  if (s.isEmpty() || s.size() > kMaxNameLength) return false;
  if (!(s[0].isLetter() || s[0] == u'_')) return false;
  for (QChar c : s)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return s != u"et" && s != u"ou" && s != u"non";
}

QStringList splitLines(const QString& text) {
  QStringList lines;
  QString cur;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines << cur;
      cur.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      cur += c;
    }
  }
  lines << cur;
  return lines;
}

bool isIndented(const QString& line) { return !line.isEmpty() && (line[0] == u' ' || line[0] == u'\t'); }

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

}  // namespace

class FigureReader {
 public:
  explicit FigureReader(Figure& f) : f_(f) {}

  // Names visible to a line, and where the objects it defines go.
  struct Scope {
    std::function<int(const QString&)> find;
    std::function<bool(const QString&)> available;
    std::function<void(const QString&, int)> define;
    // The stored name and whether the object is a construction's inner one.
    std::function<std::pair<QString, bool>(const QString&)> stored;
    int macrosVisible = 0;  // constructions this scope may apply
    bool inConstruction = false;
  };

  Scope mainScope() {
    Scope s;
    s.find = [this](const QString& n) { return names_.value(n, -1); };
    s.available = [this](const QString& n) { return !names_.contains(n); };
    s.define = [this](const QString& n, int i) { names_.insert(n, i); };
    s.stored = [](const QString& n) { return std::pair{n, false}; };
    s.macrosVisible = static_cast<int>(f_.macros_.size());
    return s;
  }

  bool fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
    return false;
  }
  const QString& error() const { return error_; }

  bool readAll(const QString& text) {
    const QStringList lines = splitLines(text);
    qsizetype i = 0;
    while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
    if (i >= lines.size() || !(lines[i] == u"Figure" || lines[i].startsWith(u"Figure ")))
      return fail(QStringLiteral("le texte commence par « Figure »"));
    f_.title_ = lines[i].mid(7);
    ++i;
    bool ended = false;
    for (; i < lines.size(); ++i) {
      const QString& line = lines[i];
      line_ = static_cast<int>(i) + 1;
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

  bool readLine(const QString& line) {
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

  // --- objects -----------------------------------------------------------

  std::optional<QStringList> splitPoints(const QString& text, int count, const QString& self, const Scope& scope) {
    QStringList parts;
    if (text.contains(u',')) {
      for (const QString& p : text.split(u',')) parts << p.trimmed();
    } else if (text.contains(u' ')) {
      parts = text.split(u' ', Qt::SkipEmptyParts);
    } else {
      // Names written one after the other ("ABCD"): there must be exactly
      // one way to cut the text into that many names of points seen here.
      if (count == 1) {
        parts << text;
      } else {
        const qsizetype n = text.size();
        auto known = [&](const QString& name) {
          if (!self.isEmpty() && name == self) return true;
          const int i = scope.find(name);
          return i >= 0 && f_.nodes_[static_cast<size_t>(i)].kind == Kind::Point;
        };
        // ways[b] counts the cuts of text[0, b) (up to 2); with a fixed count
        // the state also carries the number of names so far.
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
            for (qsizetype b = a + 1; b <= n && b - a <= kMaxNameLength; ++b)
              if (known(text.mid(a, b - a))) {
                ways[at(b, k2)] = std::min(2, ways[at(b, k2)] + ways[at(a, k)]);
                from[at(b, k2)] = a;
              }
          }
        const int kEnd = count > 0 ? count : 0;
        if (ways[at(n, kEnd)] != 1) {
          fail(QStringLiteral("points illisibles: ") + text);
          return std::nullopt;
        }
        int k = kEnd;
        for (qsizetype b = n; b > 0;) {
          const qsizetype a = from[at(b, k)];
          parts.prepend(text.mid(a, b - a));
          b = a;
          if (count > 0) --k;
        }
      }
    }
    if (count >= 0 && parts.size() != count) {
      fail(QStringLiteral("nombre de points: ") + text);
      return std::nullopt;
    }
    return parts;
  }

  int resolvePoint(const QString& name, const Scope& scope) {
    const int i = scope.find(name);
    if (i < 0 || f_.nodes_[static_cast<size_t>(i)].kind != Kind::Point) {
      fail(QStringLiteral("point inconnu: ") + name);
      return -1;
    }
    return i;
  }

  Expression::Lookup lookupIn(const Scope& scope) {
    return [this, &scope](const QString& n) -> std::optional<std::pair<int, Type>> {
      const int i = scope.find(n);
      if (i < 0) return std::nullopt;
      auto t = typeOfKind(f_.nodes_[static_cast<size_t>(i)].kind);
      if (!t) return std::nullopt;
      return std::pair{i, *t};
    };
  }

  bool addNode(Node nd, const QString& name, Scope& scope) {
    if (static_cast<int>(f_.nodes_.size()) >= kMaxNodes) return fail(QStringLiteral("figure trop grande"));
    auto [stored, internal] = scope.stored(name);
    nd.name = stored;
    nd.internal = internal;
    if (nd.style == Style{}) nd.style = defaultStyle(nd.kind);
    f_.nodes_.push_back(std::move(nd));
    defined_ = static_cast<int>(f_.nodes_.size()) - 1;
    scope.define(name, defined_);
    return true;
  }

  // "name = expression" or "name <construction>".
  bool objectLine(const QString& line, Scope& scope) {
    qsizetype sp = line.indexOf(u' ');
    qsizetype eq = line.indexOf(u'=');
    qsizetype cut = sp < 0 ? line.size() : sp;
    if (eq >= 0 && eq < cut) cut = eq;
    const QString name = line.left(cut);
    const QString rest = line.mid(cut).trimmed();
    if (!isName(name)) return fail(QStringLiteral("nom d'objet incorrect: ") + name);
    if (!scope.available(name)) return fail(QStringLiteral("nom déjà pris: ") + name);
    if (rest.startsWith(u'=')) {
      QString err;
      auto e = Expression::parse(rest.mid(1).trimmed(), lookupIn(scope), &err);
      if (!e) return fail(err);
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
          return fail(QStringLiteral("une condition n'est pas un objet: écrire µ(condition)"));
      }
      nd.exprs.push_back(std::move(*e));
      return addNode(std::move(nd), name, scope);
    }
    static const std::vector<std::vector<PatternItem>> patterns = [] {
      std::vector<std::vector<PatternItem>> v;
      for (const auto& s : opInfos()) v.push_back(compilePattern(QString::fromUtf16(s.phrase)));
      return v;
    }();
    QString firstError;
    const auto infos = opInfos();
    for (size_t k = 0; k < infos.size(); ++k) {
      QStringList groups;
      if (!matchPattern(patterns[k], rest, &groups)) continue;
      const OpInfo& info = infos[k];
      const bool free = info.op == Op::FreeInteger || info.op == Op::FreeReal || info.op == Op::FreePoint ||
                        info.op == Op::PointOnSegment;
      if (free && scope.inConstruction) return fail(QStringLiteral("pas d'objet libre dans une construction"));
      error_.clear();
      if (buildOp(info, patterns[k], groups, name, scope)) return true;
      if (firstError.isEmpty()) firstError = error_;
      error_.clear();
    }
    for (int m = 0; m < scope.macrosVisible; ++m) {
      std::vector<PatternItem> items;
      int nameInput = -1;
      if (!compileForm(f_.macros_[static_cast<size_t>(m)], &items, &nameInput, nullptr)) continue;
      QStringList groups;
      if (!matchPattern(items, rest, &groups)) continue;
      error_.clear();
      if (applyMacro(m, items, nameInput, groups, name, scope)) return true;
      if (firstError.isEmpty()) firstError = error_;
      error_.clear();
    }
    return fail(firstError.isEmpty() ? QStringLiteral("construction inconnue: ") + rest : firstError);
  }

  bool buildOp(const OpInfo& info, const std::vector<PatternItem>& items, const QStringList& groups,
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
        auto e = Expression::parse(text, lookupIn(scope), &err);
        if (!e) return fail(err);
        if (e->type() != info.exprType) return fail(QStringLiteral("expression d'un genre inattendu: ") + text);
        nd.exprs.push_back(std::move(*e));
      } else if (first == Slot::Real) {
        auto v = parseNumber(text);
        if (!v) return fail(QStringLiteral("nombre attendu: ") + text);
        reals.push_back(*v);
      } else {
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
            if ((*names)[k] != name) return fail(QStringLiteral("le point défini doit être le second: ") + text);
            continue;
          }
          const int p = resolvePoint((*names)[k], scope);
          if (p < 0) return false;
          nd.args.push_back(p);
        }
      }
    }
    if (nd.op == Op::Centroid && nd.args.empty()) return fail(QStringLiteral("centre de gravité sans points"));
    if ((nd.op == Op::Polygon || nd.op == Op::TranslatedPolygon) && nd.args.size() < 2)
      return fail(QStringLiteral("un polygone a au moins deux sommets"));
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

  bool applyMacro(int m, const std::vector<PatternItem>& items, int nameInput, const QStringList& groups,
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
    s.stored = [&](const QString& n) {
      return n == output ? std::pair{name, false} : std::pair{name + u'/' + n, true};
    };
    s.macrosVisible = m;
    s.inConstruction = true;
    int lastBody = -1;
    for (const QString& line : mac.body) {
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

  // --- the other lines -----------------------------------------------------

  bool readIndented(const QString& t) {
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

  bool readValue(const QString& t, int index) {
    Node& nd = f_.nodes_[static_cast<size_t>(index)];
    const QString head = QStringLiteral("Objet libre ") + nd.name;
    if (!t.startsWith(head + QStringLiteral(", "))) return fail(QStringLiteral("valeur d'un autre objet"));
    const QString rest = t.mid(head.size() + 2);
    if (nd.hasValue) return fail(QStringLiteral("valeur donnée deux fois"));
    if (!applyValue(nd, rest)) return fail(QStringLiteral("valeur incorrecte: ") + t);
    nd.hasValue = true;
    return true;
  }

  static bool applyValue(Node& nd, const QString& rest) {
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

  bool readFrame(const QString& line) {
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

  bool readRule(const QString& line) {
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
      f_.sticks_.push_back({p, t});
      return true;
    }
    if (tail.startsWith(u" affiche le message: ")) {
      const QString msg = tail.mid(21);
      Node& nd = f_.nodes_[static_cast<size_t>(p)];
      if (msg.isEmpty() || !nd.message.isEmpty()) return fail(QStringLiteral("message"));
      nd.message = msg;
      f_.messages_.push_back(p);
      return true;
    }
    return fail(QStringLiteral("règle inconnue: ") + line);
  }

  int findCommand(const QString& name) const {
    for (size_t c = 0; c < f_.commands_.size(); ++c)
      if (f_.commands_[c].name == name) return static_cast<int>(c);
    return -1;
  }

  bool readCommand(const QString& name, const QString& rest) {
    if (!isName(name) || findCommand(name) >= 0) return fail(QStringLiteral("nom de commande: ") + name);
    Command c;
    c.name = name;
    QString body;
    if (rest.startsWith(u"commande: ")) {
      body = rest.mid(10);
    } else {
      // commande de la touche X: ...
      const QString after = rest.mid(22);
      if (after.size() < 3 || after[1] != u':' || after[2] != u' ' || !after[0].isLetterOrNumber())
        return fail(QStringLiteral("touche de la commande"));
      c.key = after[0].toUpper();
      body = after.mid(3);
    }
    c.body = body;
    if (body.startsWith(u"répéter ")) {
      // répéter N fois C toutes les T ms
      const QStringList w = body.split(u' ');
      bool ok1 = false, ok2 = false;
      if (w.size() != 8 || w[2] != u"fois" || w[4] != u"toutes" || w[5] != u"les" || w[7] != u"ms")
        return fail(QStringLiteral("répétition illisible"));
      c.times = w[1].toInt(&ok1);
      c.intervalMs = w[6].toInt(&ok2);
      c.repeated = findCommand(w[3]);
      if (!ok1 || !ok2 || c.times < 1 || c.times > 1000000 || c.intervalMs < 1 || c.intervalMs > 3600000)
        return fail(QStringLiteral("répétition: nombres"));
      if (c.repeated < 0 || f_.commands_[static_cast<size_t>(c.repeated)].kind == Command::Kind::Repeat)
        return fail(QStringLiteral("répétition d'une commande inconnue ou répétée"));
      c.kind = Command::Kind::Repeat;
    } else if (body.startsWith(u"remettre ")) {
      const QString suffix = QStringLiteral(" à leurs places mémorisées");
      if (!body.endsWith(suffix)) return fail(QStringLiteral("remise en place illisible"));
      for (const QString& n : body.mid(9, body.size() - 9 - suffix.size()).split(u',')) {
        const int o = names_.value(n.trimmed(), -1);
        if (o < 0) return fail(QStringLiteral("objet inconnu: ") + n.trimmed());
        const Op op = f_.nodes_[static_cast<size_t>(o)].op;
        if (op != Op::Frame && op != Op::FreePoint && op != Op::PointOnSegment && op != Op::FreeInteger &&
            op != Op::FreeReal)
          return fail(QStringLiteral("objet sans place: ") + n.trimmed());
        c.objects.push_back(o);
      }
      c.kind = Command::Kind::Reset;
    } else {
      const qsizetype eq = body.indexOf(u'=');
      if (eq <= 0) return fail(QStringLiteral("commande illisible"));
      const QString target = body.left(eq).trimmed();
      c.target = names_.value(target, -1);
      if (c.target < 0) return fail(QStringLiteral("objet inconnu: ") + target);
      const Node& t = f_.nodes_[static_cast<size_t>(c.target)];
      if (t.kind != Kind::Number || t.macro >= 0 ||
          (t.op != Op::Expression && t.op != Op::FreeInteger && t.op != Op::FreeReal))
        return fail(QStringLiteral("seul un nombre prend une valeur"));
      QString err;
      Scope s = mainScope();
      c.expr = Expression::parse(body.mid(eq + 1).trimmed(), lookupIn(s), &err);
      if (!c.expr) return fail(err);
      if (c.expr->type() != Type::Number) return fail(QStringLiteral("la valeur d'un nombre est un nombre"));
      c.kind = Command::Kind::Assign;
    }
    f_.commands_.push_back(std::move(c));
    last_ = Last::Command;
    return true;
  }

  bool readPlaces(const QString& t) {
    Command& c = f_.commands_.back();
    const QString head = QStringLiteral("Places mémorisées de ") + c.name + QStringLiteral(": ");
    if (c.kind != Command::Kind::Reset || !t.startsWith(head) || !c.places.empty())
      return fail(QStringLiteral("places d'une autre commande"));
    size_t want = 0;
    for (int o : c.objects) {
      const Op op = f_.nodes_[static_cast<size_t>(o)].op;
      want += op == Op::Frame ? 3 : op == Op::FreePoint ? 2 : 1;
    }
    const QStringList nums = t.mid(head.size()).split(u' ', Qt::SkipEmptyParts);
    if (static_cast<size_t>(nums.size()) != want) return fail(QStringLiteral("nombre de places"));
    for (const QString& n : nums) {
      auto v = parseNumber(n);
      if (!v) return fail(QStringLiteral("place illisible: ") + n);
      c.places.push_back(*v);
    }
    return true;
  }

  // --- constructions -------------------------------------------------------

  bool readMacro(const QStringList& lines, qsizetype& i) {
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
    FigureReader r(trial);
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

  int line() const { return line_; }

 private:
  enum class Last { None, Object, Frame, Command };
  Figure& f_;
  QHash<QString, int> names_;
  QString error_;
  Last last_ = Last::None;
  int lastObject_ = -1;
  int defined_ = -1;  // the object the last object line defined
  int line_ = 0;
};

std::optional<Figure> Figure::read(const QString& text, QString* error) {
  Figure f;
  FigureReader r(f);
  if (!r.readAll(text)) {
    if (error) *error = QStringLiteral("ligne %1: %2").arg(r.line()).arg(r.error());
    return std::nullopt;
  }
  f.evaluate();
  return f;
}

}  // namespace lv::geometry
