/*
 * Turns a line sent to a displayed figure into a SentLine, and separately carries the result out.
 * Parsing leaves the figure untouched: parseSentLine chooses a reader by how the line begins, and
 * that reader checks names, types and cost against the figure before it fills a SentLine or
 * returns an error. applySentLine then changes the object by its index, so it must be given the
 * figure the line was read against, with its objects still in the same order.
 */
#include "geometry/sent_line.h"

#include "geometry/hints.h"
#include "geometry/limits.h"
#include "geometry/line_forms.h"
#include "geometry/planted.h"

namespace lv::geometry {

namespace {

// Starts from a fresh SentLine, so an error carries no object index (it stays -1) and nothing a
// reader had already filled in.
SentLine error(const QString& raw, const Fault& f) {
  SentLine s;
  s.kind = SentLine::Kind::Error;
  s.error = {0, columnOf(raw, f), f.message};
  return s;
}

// An object the figure does not have, with the name most likely meant.
QString unknownObject(const Figure& f, const QString& name) {
  return QStringLiteral("objet inconnu: ") + name + hintFor(nearestWord(name, f.names()));
}

SentLine error(const QString& raw, const QString& message, const QString& at = {}) {
  Fault f;
  f.message = message;
  f.at = at;
  return error(raw, f);
}

// "name = expression": the object's new expression, or a free number's new
// value. The expression reads only what is defined before the object, so
// that one pass in order still evaluates the figure.
SentLine assignment(const Figure& f, const QString& raw, const QString& name, const QString& text) {
  const int i = f.find(name);
  if (i < 0) return error(raw, unknownObject(f, name), name);
  const Node& nd = f.node(i);
  if (nd.construction >= 0)
    // Built by a construction: its line is the construction's, not an expression.
    return error(raw, name + QStringLiteral(" est construit par une construction"), name);
  if (nd.op != Op::Expression && nd.op != Op::FreeInteger && nd.op != Op::FreeReal)
    return error(raw, name + QStringLiteral(" ne prend pas de valeur"), name);
  // The bound j >= i refuses the object itself as well as later ones: for objects A, k, m in that
  // order, an expression for k may read A but neither k nor m. Each lookup overwrites `missing`,
  // so after a failed parse it holds the last name asked for.
  QString missing;  // the name the expression could not find
  auto lookup = [&](const QString& n) -> std::optional<std::pair<int, Type>> {
    const int j = f.find(n);
    missing = n;
    if (j < 0 || j >= i) return std::nullopt;
    if (const auto t = typeOfKind(f.node(j).kind)) return std::pair{j, *t};
    return std::nullopt;
  };
  QString why;
  qsizetype at = -1;
  auto e = Expression::parse(text, lookup, &why, &at);
  // An unknown name is told from other faults by the parser's exact message, so the wording here
  // must stay the same as in Expression::parse or the hint is lost.
  if (!e && why == QStringLiteral("objet inconnu: ") + missing) {
    // The name most likely meant, among those the expression may read, as
    // in a text, where they stand above its line.
    QStringList above;
    for (const QString& n : f.names())
      if (const int j = f.find(n); j < i && typeOfKind(f.node(j).kind)) above << n;
    why += hintFor(nearestWord(missing, above));
  }
  if (!e) return error(raw, expressionFault(text, why, at));
  SentLine s;
  s.kind = SentLine::Kind::Assignment;
  s.object = i;
  if (nd.op == Op::Expression) {
    // The object keeps its kind, because other expressions look it up with the type that kind
    // gives.
    if (e->type() != *typeOfKind(nd.kind))
      return error(raw, QStringLiteral("l'expression ne donne pas un objet du même genre"), text);
    // The new cost is the present one with the old expression's terms replaced: a pass of 100 with
    // 10 terms going out and 25 coming in costs 115.
    if (f.passCost() - nd.exprs[0].terms() + e->terms() > kMaxPassCost)
      return error(raw, QStringLiteral("figure trop lourde à calculer"), text);
    s.expression = std::move(*e);
    return s;
  }
  if (e->type() != Type::Number) return error(raw, QStringLiteral("la valeur d'un nombre est un nombre"), text);
  // A free number keeps a value, not a formula: the expression is evaluated now, against the
  // figure's current values, and later moves of the objects it read do not change the number.
  const Quantity q = f.valueOf(*e);
  if (!q.exists) return error(raw, QStringLiteral("la valeur n'existe pas"), text);
  s.number = q.n;
  return s;
}

// "Objet libre NAME, …": the value of any free object of the figure.
SentLine value(const Figure& f, const QString& raw, const QString& t) {
  const auto fields = readForm(LineForm::Value, t);
  if (!fields) {
    // Told with the value line of the object it seems to name, as under
    // the object's own line.
    const int i = f.find(t.mid(headOf(LineForm::Value).size()).section(u' ', 0, 0));
    const QString example = i >= 0 ? valueLineExample(f.node(i)) : exampleOf(LineForm::Value);
    return error(raw, howToWrite(QStringLiteral("valeur illisible"), example));
  }
  const QString name = fields->at(0).trimmed();
  const int i = f.find(name);
  if (i < 0) return error(raw, unknownObject(f, name), name);
  Fault fault;
  // The node decides what the text after the name must look like, so the resulting value fits this
  // object only.
  const auto v = readFreeValue(f.node(i), fields->at(1), &fault);
  if (!v) return error(raw, fault);
  SentLine s;
  s.kind = SentLine::Kind::Value;
  s.object = i;
  s.value = *v;
  return s;
}

// Checks the wording first, then whether the figure allows the run. Nothing is run here: the key
// and the count are only recorded.
SentLine keyRun(const Figure& f, const QString& raw, const QString& t) {
  Fault fault;
  const auto run = readKeyRun(t, &fault);
  if (!run) return error(raw, fault);
  if (const QString why = keyRunRefusal(f, run->key, run->times); !why.isEmpty())
    return error(raw, why, QString(run->key));
  SentLine s;
  s.kind = SentLine::Kind::KeyRun;
  s.key = run->key;
  s.times = run->times;
  return s;
}

}  // namespace

// `fault` must not be null: it is written on each failure, and left alone on success.
std::optional<KeyRun> readKeyRun(const QString& line, Fault* fault) {
  const auto fields = readForm(LineForm::KeyRun, line);
  if (!fields) {
    *fault = {howToWrite(QStringLiteral("commande de touche illisible"), LineForm::KeyRun), {}};
    return std::nullopt;
  }
  const QString &timesText = fields->at(0), &key = fields->at(1);
  bool ok = false;
  // toInt also fails on a number too large for an int, so that case gets the same message as a
  // count out of range. Zero is accepted.
  const int times = timesText.toInt(&ok);
  if (!ok || times < 0 || times > kMaxKeyRuns) {
    *fault = {QStringLiteral("commande de touche: de 0 à %1 fois").arg(kMaxKeyRuns), timesText};
    return std::nullopt;
  }
  // The size counts UTF-16 units, so a letter that needs a surrogate pair is refused: it would not
  // fit the single QChar of KeyRun.
  if (key.size() != 1 || !key[0].isLetterOrNumber()) {
    *fault = {QStringLiteral("commande de touche: une lettre ou un chiffre pour la touche"), key};
    return std::nullopt;
  }
  return KeyRun{key[0], times};
}

SentLine parseSentLine(const Figure& figure, const QString& line) {
  SentLine s;
  // Tested before the length limit, which is meant for a single line and does not apply to a whole
  // text.
  if (line.contains(u'\n') || line.contains(u'\r') || startsAs(line, LineForm::Title)) {
    std::vector<ReadError> errors;
    s.figure = Figure::read(line, &errors);
    if (s.figure) {
      s.kind = SentLine::Kind::WholeText;
    } else {
      s.kind = SentLine::Kind::Error;
      // Only the first error is kept, since a SentLine has room for one.
      s.error = errors.empty() ? ReadError{0, 0, QStringLiteral("texte illisible")} : errors.front();
    }
    return s;
  }
  if (line.size() > kMaxLineChars)
    return error(line, QStringLiteral("ligne trop longue: plus de %1 caractères").arg(kMaxLineChars));
  const QString t = line.trimmed();
  // An empty line or a comment line does nothing and is no fault.
  if (t.isEmpty() || t.startsWith(headOf(LineForm::Comment))) return s;
  // These two heads are tried before the assignment form, so a line that begins with one is never
  // taken for an assignment, even with an equals sign in it.
  if (startsAs(t, LineForm::KeyRun)) return keyRun(figure, line, t);
  if (startsAs(t, LineForm::Value)) return value(figure, line, t);
  // With nothing before the equals sign there is no object to assign, and the line falls through
  // to the general error.
  if (const auto a = readForm(LineForm::Expression, t); a && !a->front().trimmed().isEmpty())
    return assignment(figure, line, a->front().trimmed(), a->at(1).trimmed());
  return error(line, QStringLiteral("ligne incomprise: ") + excerpt(t));
}

QString keyRunRefusal(const Figure& figure, QChar key, int times) {
  const std::vector<int> commands = figure.commandsForKey(key);
  if (commands.empty()) {
    // Lists each bound key once, sorted: commands on B, A and B give "A, B".
    QStringList keys;
    for (const Command& c : figure.commands())
      if (!c.key.isNull() && !keys.contains(c.key)) keys << QString(c.key);
    keys.sort();
    return QStringLiteral("aucune commande associée à la touche ") + key +
           (keys.isEmpty() ? QStringLiteral(": la figure n'en a pour aucune touche")
                           : QStringLiteral(": touches de la figure: ") + keys.join(QStringLiteral(", ")));
  }
  // Work grows with the count: a key whose commands cost 50, run 20 times, is judged on 1000. Zero
  // times costs nothing, yet a key with no command has already been refused above.
  if (figure.keyWork(key) * times > kMaxKeyWork)
    return QStringLiteral("trop de travail: %1 fois les %2 commandes de la touche %3")
        .arg(times)
        .arg(commands.size())
        .arg(key);
  return {};
}

void applySentLine(Figure& figure, const SentLine& line) {
  // The kinds that concern no object keep the default index -1 and leave here, before the node is
  // looked up.
  if (line.object < 0 || line.object >= figure.size()) return;
  if (LV_PLANTED(AssignmentIgnored) && line.kind == SentLine::Kind::Assignment) return;
  Node& nd = figure.nodes_[static_cast<size_t>(line.object)];
  if (line.kind == SentLine::Kind::Assignment) {
    // The expression is present only when the object is defined by one; without it the line was
    // for a free number, already computed.
    if (line.expression)
      figure.replaceExpression(line.object, *line.expression);
    else
      figure.setParameter(line.object, line.number);
  } else if (line.kind == SentLine::Kind::Value) {
    // A free point takes the place from the value, any other free object its single parameter.
    if (nd.op == Op::FreePoint)
      figure.movePoint(line.object, line.value.place);
    else
      figure.setParameter(line.object, line.value.param);
  }
}

}  // namespace lv::geometry
