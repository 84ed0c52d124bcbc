// Command lines: an assignment, a repetition or a putting back in place,
// bound to a key or not, and the places a putting back keeps.
#include "geometry/figure_reader.h"

#include "geometry/number_format.h"

namespace lv::geometry {

int FigureReader::findCommand(const QString& name) const { return commandNames_.value(name, -1); }

bool FigureReader::readCommand(const QString& name, const QString& rest) {
  if (!isName(name) || findCommand(name) >= 0) return fail(QStringLiteral("nom de commande: ") + name);
  if (static_cast<int>(f_.commands_.size()) >= kMaxCommands) return fail(QStringLiteral("trop de commandes"));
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
  commandNames_.insert(name, static_cast<int>(f_.commands_.size()));
  f_.commands_.push_back(std::move(c));
  last_ = Last::Command;
  return true;
}

bool FigureReader::readPlaces(const QString& t) {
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

}  // namespace lv::geometry
