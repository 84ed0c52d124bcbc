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
      return fail(QStringLiteral("touche de la commande: une lettre ou un chiffre suivi de « : »"), after);
    c.key = after[0].toUpper();
    body = after.mid(3);
  }
  c.body = body;
  if (body.startsWith(u"répéter ")) {
    // répéter N fois C toutes les T ms
    const QStringList w = body.split(u' ');
    bool ok1 = false, ok2 = false;
    if (w.size() != 8 || w[2] != u"fois" || w[4] != u"toutes" || w[5] != u"les" || w[7] != u"ms")
      return fail(QStringLiteral("répétition illisible: écrire « répéter N fois C toutes les T ms »"), body);
    c.times = w[1].toInt(&ok1);
    c.intervalMs = w[6].toInt(&ok2);
    c.repeated = findCommand(w[3]);
    if (!ok1 || !ok2 || c.times < 1 || c.times > 1000000 || c.intervalMs < 1 || c.intervalMs > 3600000)
      return fail(QStringLiteral("répétition: de 1 à 1000000 fois, toutes les 1 à 3600000 ms"), !ok1 ? w[1] : w[6]);
    if (c.repeated < 0 || f_.commands_[static_cast<size_t>(c.repeated)].kind == Command::Kind::Repeat)
      return fail(QStringLiteral("répétition d'une commande inconnue ou répétée: ") + w[3], w[3]);
    c.kind = Command::Kind::Repeat;
  } else if (body.startsWith(u"remettre ")) {
    const QString suffix = QStringLiteral(" à leurs places mémorisées");
    if (!body.endsWith(suffix))
      return fail(QStringLiteral("remise en place illisible: écrire « remettre A, B à leurs places mémorisées »"),
                  body);
    for (const QString& n : body.mid(9, body.size() - 9 - suffix.size()).split(u',')) {
      const int o = names_.value(n.trimmed(), -1);
      if (o < 0) return fail(QStringLiteral("objet inconnu: ") + n.trimmed(), n.trimmed());
      const Op op = f_.nodes_[static_cast<size_t>(o)].op;
      if (op != Op::Frame && op != Op::FreePoint && op != Op::PointOnSegment && op != Op::FreeInteger &&
          op != Op::FreeReal)
        return fail(QStringLiteral("objet sans place: ") + n.trimmed(), n.trimmed());
      c.objects.push_back(o);
    }
    c.kind = Command::Kind::Reset;
  } else {
    const qsizetype eq = body.indexOf(u'=');
    if (eq <= 0) return fail(QStringLiteral("commande illisible: ") + body, body);
    const QString target = body.left(eq).trimmed();
    c.target = names_.value(target, -1);
    if (c.target < 0) return fail(QStringLiteral("objet inconnu: ") + target, target);
    const Node& t = f_.nodes_[static_cast<size_t>(c.target)];
    if (t.kind != Kind::Number || t.construction >= 0 ||
        (t.op != Op::Expression && t.op != Op::FreeInteger && t.op != Op::FreeReal))
      return fail(QStringLiteral("seul un nombre prend une valeur: ") + target, target);
    QString err;
    qsizetype errAt = -1;
    Scope s = mainScope();
    const QString text = body.mid(eq + 1).trimmed();
    c.expr = Expression::parse(text, lookupIn(s), &err, &errAt);
    if (!c.expr) return failInExpression(text, err, errAt);
    if (c.expr->type() != Type::Number) return fail(QStringLiteral("la valeur d'un nombre est un nombre"), text);
    c.kind = Command::Kind::Assign;
  }
  commandNames_.insert(name, static_cast<int>(f_.commands_.size()));
  f_.commands_.push_back(std::move(c));
  commandLines_.push_back(line_);
  last_ = Last::Command;
  return true;
}

bool FigureReader::readPlaces(const QString& t) {
  Command& c = f_.commands_.back();
  // Said once: the end of the text does not ask for these places again.
  placesRead_.insert(static_cast<int>(f_.commands_.size()) - 1);
  const QString head = QStringLiteral("Places mémorisées de ") + c.name + QStringLiteral(": ");
  if (c.kind != Command::Kind::Reset || !t.startsWith(head) || !c.places.empty())
    return fail(QStringLiteral("places d'une autre commande"));
  size_t want = 0;
  for (int o : c.objects) {
    const Op op = f_.nodes_[static_cast<size_t>(o)].op;
    want += op == Op::Frame ? 3 : op == Op::FreePoint ? 2 : 1;
  }
  const QStringList nums = t.mid(head.size()).split(u' ', Qt::SkipEmptyParts);
  const QString list = t.mid(head.size());
  if (const qsizetype c = decimalComma(list); c >= 0) return fail(decimalCommaMessage(list, c), list.mid(c));
  if (static_cast<size_t>(nums.size()) != want)
    return fail(QStringLiteral("%1 nombres attendus, %2 %3")
                    .arg(want)
                    .arg(nums.size())
                    .arg(nums.size() > 1 ? QStringLiteral("donnés") : QStringLiteral("donné")),
                list);
  for (const QString& n : nums) {
    auto v = parseNumber(n);
    if (!v) return fail(QStringLiteral("place illisible: ") + n, n);
    c.places.push_back(*v);
  }
  return true;
}

}  // namespace lv::geometry
