// Command lines: an assignment, a repetition or a putting back in place,
// bound to a key or not, and the places a putting back keeps.
#include "geometry/figure_reader.h"

#include "geometry/hints.h"
#include "geometry/number_format.h"

namespace lv::geometry {

// Turns a command line into a Command of the figure, and later gives a putting back the numbers it
// restores. readCommand tells the three forms apart by how the body starts and resolves names
// against what has been read so far, so a command can refer only to objects and commands above it.
// Its position in f_.commands_ identifies it in commandNames_, commandLines_ and repetitions, so
// these grow together, once the whole line is accepted. readPlaces works on the last command read,
// so it needs at least one and must follow the one it completes.
int FigureReader::findCommand(const QString& name) const { return commandNames_.value(name, -1); }

bool FigureReader::readCommand(const QString& name, QChar key, const QString& body) {
  if (!isName(name)) return fail(QStringLiteral("nom de commande: ") + name);
  if (const int other = findCommand(name); other >= 0)
    return fail(QStringLiteral("commande déjà définie: %1 (ligne %2)")
                    .arg(name)
                    .arg(commandLines_[static_cast<size_t>(other)]));
  if (static_cast<int>(f_.commands_.size()) >= kMaxCommands) return fail(QStringLiteral("trop de commandes"));
  Command c;
  c.name = name;
  c.key = key;
  c.body = body;
  if (startsAs(body, LineForm::Repetition)) {
    const auto w = readForm(LineForm::Repetition, body);
    if (!w || w->at(0).contains(u' ') || w->at(1).contains(u' ') || w->at(2).contains(u' '))
      return fail(howToWrite(QStringLiteral("répétition illisible"), LineForm::Repetition), body);
    const QString &timesText = (*w)[0], &repeated = (*w)[1], &intervalText = (*w)[2];
    bool ok1 = false, ok2 = false;
    c.times = timesText.toInt(&ok1);
    c.intervalMs = intervalText.toInt(&ok2);
    c.repeated = findCommand(repeated);
    // Text that is no int, or is too large for one such as 3000000000, gives 0 and a false flag,
    // so it is refused here and does not wrap. The longest interval, 3600000 ms, is one hour.
    if (!ok1 || !ok2 || c.times < 1 || c.times > 1000000 || c.intervalMs < 1 || c.intervalMs > 3600000)
      return fail(QStringLiteral("répétition: de 1 à 1000000 fois, toutes les 1 à 3600000 ms"),
                  !ok1 ? timesText : intervalText);
    // What is repeated must be already read and not itself a repetition, so no chain or cycle can
    // form. The name being defined is not in commandNames_ yet, so a command repeating itself is
    // unknown here.
    if (c.repeated < 0 || f_.commands_[static_cast<size_t>(c.repeated)].kind == Command::Kind::Repeat) {
      const QString near = c.repeated < 0 ? nearestWord(repeated, commandNames_.keys()) : QString();
      fail(QStringLiteral("répétition d'une commande inconnue ou répétée: ") + repeated + hintFor(near), repeated);
      // A command whose own line failed was said there.
      fault_.said = failedCommands_.contains(repeated);
      return false;
    }
    c.kind = Command::Kind::Repeat;
  } else if (startsAs(body, LineForm::Reset)) {
    const auto objects = readForm(LineForm::Reset, body);
    if (!objects) return fail(howToWrite(QStringLiteral("remise en place illisible"), LineForm::Reset), body);
    for (const QString& n : objects->front().split(u',')) {
      const int o = names_.value(n.trimmed(), -1);
      if (o < 0) return failUnknown(QStringLiteral("objet inconnu: "), n.trimmed(), n.trimmed());
      const Op op = f_.nodes_[static_cast<size_t>(o)].op;
      // readPlaces counts numbers for these same ops; one added here needs its count there, where
      // the fallback is 1.
      if (op != Op::Frame && op != Op::FreePoint && op != Op::PointOnSegment && op != Op::FreeInteger &&
          op != Op::FreeReal)
        return fail(QStringLiteral("objet sans place: ") + n.trimmed(), n.trimmed());
      c.objects.push_back(o);
    }
    c.kind = Command::Kind::Reset;
  } else {
    const auto assignment = readForm(LineForm::Expression, body);
    if (!assignment || assignment->front().trimmed().isEmpty())
      return fail(QStringLiteral("commande illisible: ") + body, body);
    const QString target = assignment->front().trimmed();
    c.target = names_.value(target, -1);
    if (c.target < 0) return failUnknown(QStringLiteral("objet inconnu: "), target, target);
    const Node& t = f_.nodes_[static_cast<size_t>(c.target)];
    // defineOutputs gives a construction's outputs an index of 0 or more, so this test refuses
    // them even when they are numbers.
    if (t.kind != Kind::Number || t.construction >= 0 ||
        (t.op != Op::Expression && t.op != Op::FreeInteger && t.op != Op::FreeReal))
      return fail(QStringLiteral("seul un nombre prend une valeur: ") + target, target);
    QString err;
    qsizetype errAt = -1;
    Scope s = mainScope();
    const QString text = assignment->at(1).trimmed();
    c.expr = Expression::parse(text, lookupIn(s), &err, &errAt);
    if (!c.expr) return failInExpression(text, err, errAt);
    if (c.expr->type() != Type::Number) return fail(QStringLiteral("la valeur d'un nombre est un nombre"), text);
    c.kind = Command::Kind::Assign;
  }
  c.at = {line_, 1};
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
  const auto places = readForm(LineForm::Places, t);
  // A second places line for the same command is refused too, since c.places is filled by then.
  if (c.kind != Command::Kind::Reset || !places || places->front() != c.name || !c.places.empty())
    return fail(QStringLiteral("places d'une autre commande"));
  size_t want = 0;
  for (int o : c.objects) {
    const Op op = f_.nodes_[static_cast<size_t>(o)].op;
    // The numbers follow the order of c.objects: a Frame, two FreePoint and a FreeReal want 3 + 2
    // + 2 + 1 = 8. An object listed twice counts twice.
    want += op == Op::Frame ? 3 : op == Op::FreePoint ? 2 : 1;
  }
  const QString list = places->at(1);
  const QStringList nums = list.split(u' ', Qt::SkipEmptyParts);
  // Looked for before the count, so that such a comma gets its own message and not one about how
  // many numbers there are. Here c is a position in the text and hides the command until the
  // statement ends.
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
