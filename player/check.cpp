/*
 * Turns the text of a figure into a report of lines to print. The text is parsed, its warnings are
 * gathered from the figure as read, the asked keys are run on it, and only then are its objects,
 * commands and values described. A text that does not read or a key that cannot run returns early
 * with ok still false and no line in out. The keys change the figure in place, which fixes the
 * order: warnings before them, values after.
 */
#include "player/check.h"

#include <QSet>
#include <algorithm>
#include <map>

#include <QGuiApplication>

#include "component/qt_painter.h"
#include "geometry/limits.h"
#include "geometry/sent_line.h"
#include "geometry/value_text.h"
#include "geometry/warnings.h"
#include "player/figure_file.h"

namespace lv::player {

using geometry::Figure;
using geometry::Kind;

namespace {

// Only exactly 1 takes the singular: 1 gives "1 point", 3 gives "3 points". Zero would take the
// plural, but the callers here skip empty counts.
QString counted(qsizetype n, const char16_t* one, const char16_t* many) {
  return QString::number(n) + u' ' + QString::fromUtf16(n == 1 ? one : many);
}

// The keys that have commands, in order: "A, B, K".
QStringList keysOf(const Figure& f) {
  // Several commands may share a key, so seen lets each key be listed once; a command with a null
  // key adds nothing.
  QSet<QChar> seen;
  QStringList keys;
  for (const auto& c : f.commands())
    if (!c.key.isNull() && !seen.contains(c.key)) {
      seen.insert(c.key);
      keys << QString(c.key);
    }
  keys.sort();
  return keys;
}

// A checker's run may take longer than a key pressed in the window (whose
// repetitions go a tick at a time): a few seconds at most.
constexpr long long kMaxWorkToEnd = 20 * geometry::kMaxKeyWork;

}  // namespace

// An empty string means the key ran. The whole cost is estimated before the first command, so a
// refusal comes before any command of this key has run; keys run earlier on the same figure keep
// their effect.
QString runKeyToEnd(Figure& f, QChar key) {
  key = key.toUpper();
  const std::vector<int> cmds = f.commandsForKey(key);
  if (cmds.empty()) return geometry::keyRunRefusal(f, key, 1);
  // As in the window: the commands run in order, and a repetition replaces
  // the one started before it; its runs come after them.
  int repeat = -1;
  // No break: the last repetition wins. With commands 2 (Repeat), 5 (Assign) and 7 (Repeat),
  // repeat ends as 7 and command 2 is never started.
  for (int c : cmds)
    if (f.commands()[static_cast<size_t>(c)].kind == geometry::Command::Kind::Repeat) repeat = c;
  long long work = f.keyWork(key);
  const geometry::Command* r = repeat >= 0 ? &f.commands()[static_cast<size_t>(repeat)] : nullptr;
  if (r) {
    const geometry::Command& once = f.commands()[static_cast<size_t>(r->repeated)];
    // Cost of a single repeated run. For a command other than Assign, with 3 objects and an
    // evaluation cost of 40, it is 1 + 3 + 80 = 84; repeated 100 times it adds 8400 to the work.
    const long long run = once.kind == geometry::Command::Kind::Assign
                              ? 1 + once.expr->terms() + f.evaluationCost()
                              : 1 + static_cast<long long>(once.objects.size()) + 2 * f.evaluationCost();
    work += run * r->times;
  }
  // A total equal to the limit still runs.
  if (work > kMaxWorkToEnd) return QStringLiteral("trop de travail pour les commandes de la touche %1").arg(key);
  for (int c : cmds) {
    // Skips every repetition, the replaced ones included; the one kept in r runs after this loop.
    if (f.commands()[static_cast<size_t>(c)].kind == geometry::Command::Kind::Repeat) continue;
    f.runCommand(c);
    f.evaluate();
  }
  if (r) {
    // Both values are copied out first, so the loop does not read through r, which points into the
    // figure's commands, while runCommand works on that figure.
    const int repeated = r->repeated, times = r->times;
    for (int n = 0; n < times; ++n) {
      f.runCommand(repeated);
      // Evaluated inside the loop so that each run starts from a figure brought up to date with
      // the run before.
      f.evaluate();
    }
  }
  return {};
}

QString countObjects(const Figure& f) {
  std::map<Kind, qsizetype> byKind;
  // Internal nodes are left out here; checkFigureText counts them on a line of their own.
  for (int i = 0; i < f.size(); ++i)
    if (!f.node(i).internal) ++byKind[f.node(i).kind];
  struct Name {
    Kind kind;
    const char16_t *one, *many;
  };
  // The order of the rows is the order of the output, and a kind is named only if it has a row
  // here.
  static const Name kNames[] = {
      {Kind::Point, u"point", u"points"},       {Kind::Number, u"nombre", u"nombres"},
      {Kind::Vector, u"vecteur", u"vecteurs"},  {Kind::Line, u"droite", u"droites"},
      {Kind::Segment, u"segment", u"segments"}, {Kind::Polygon, u"polygone", u"polygones"},
      {Kind::Frame, u"repère", u"repères"},
  };
  QStringList parts;
  for (const Name& n : kNames)
    if (byKind[n.kind] > 0) parts << counted(byKind[n.kind], n.one, n.many);
  return parts.isEmpty() ? QStringLiteral("aucun objet") : parts.join(QStringLiteral(", "));
}

QString errorLine(const QString& fileName, int line, int column, const QString& message) {
  QString where = printable(fileName);
  if (line > 0) where += QStringLiteral(":%1:%2").arg(line).arg(std::max(column, 1));
  return where + QStringLiteral(": ") + printable(message);
}

QStringList figureWarnings(const QString& fileName, const Figure& f, const std::function<void()>& needFonts) {
  geometry::WarningOptions options;
  // Fonts matter only if at least one message is drawn with its name placed somewhere; otherwise
  // no application is asked for.
  const bool shown = std::any_of(f.messages().begin(), f.messages().end(), [&](int i) {
    return f.node(i).style.drawn && f.node(i).style.name != geometry::NamePlace::None;
  });
  if (shown && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && needFonts) needFonts();
  // The instance is looked up again because needFonts may just have created it. Without one,
  // messageLines keeps its default and component::messageLines is not called.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    options.messageLines = [](const geometry::View& view, geometry::Vec2 at, const QString& text,
                              geometry::NamePlace place) { return component::messageLines(view, at, text, place); };
  QStringList out;
  for (const geometry::Warning& w : geometry::figureWarnings(f, options))
    out << errorLine(fileName, w.line, w.column, QStringLiteral("attention: ") + w.message);
  return out;
}

CheckReport checkFigureText(const QString& fileName, const QString& text, const CheckOptions& options) {
  CheckReport r;
  std::vector<geometry::ReadError> errors;
  auto f = Figure::read(text, &errors);
  if (!f) {
    for (const auto& e : errors) r.errors << errorLine(fileName, e.line, e.column, e.message);
    return r;
  }
  // Of the figure as it opens, before any key.
  r.warnings = figureWarnings(fileName, *f, options.needFonts);
  // The keys first: a figure whose keys cannot run has no values to give.
  QString ran;
  // The keys act one after another on the same figure, so "AB" gives the values after A and then
  // B.
  for (QChar key : options.keys) {
    if (const QString why = runKeyToEnd(*f, key); !why.isEmpty()) {
      r.errors << errorLine(fileName, 0, 0, why);
      return r;
    }
    ran += (ran.isEmpty() ? QString() : QStringLiteral(", ")) + key.toUpper();
  }
  r.ok = true;
  r.out << printable(fileName) + QStringLiteral(": figure correcte");
  r.out << QStringLiteral("  objets: ") + countObjects(*f);
  qsizetype inner = 0;
  for (int i = 0; i < f->size(); ++i) inner += f->node(i).internal ? 1 : 0;
  if (inner > 0) r.out << QStringLiteral("  objets intérieurs aux constructions appliquées: %1").arg(inner);
  QStringList more;
  if (!f->constructions().empty())
    more << counted(static_cast<qsizetype>(f->constructions().size()), u"construction définie",
                    u"constructions définies");
  if (!f->commands().empty()) {
    const QStringList keys = keysOf(*f);
    QString c = counted(static_cast<qsizetype>(f->commands().size()), u"commande", u"commandes");
    // Commands without any key are still counted, but the parenthesis is then dropped.
    if (!keys.isEmpty())
      c += (keys.size() == 1 ? QStringLiteral(" (touche ") : QStringLiteral(" (touches ")) +
           keys.join(QStringLiteral(", ")) + u')';
    more << c;
  }
  if (!f->stickRules().empty())
    more << counted(static_cast<qsizetype>(f->stickRules().size()), u"règle de collage", u"règles de collage");
  if (!f->messages().empty()) more << counted(static_cast<qsizetype>(f->messages().size()), u"message", u"messages");
  if (!more.isEmpty()) r.out << QStringLiteral("  ") + more.join(QStringLiteral(", "));
  if (options.values) {
    // The size of ran tells one key from several: "A" has size 1, while "A, B" has size 4 because
    // of the separator.
    r.out << (ran.isEmpty()     ? QStringLiteral("  valeurs:")
              : ran.size() == 1 ? QStringLiteral("  valeurs après la touche %1:").arg(ran)
                                : QStringLiteral("  valeurs après les touches %1:").arg(ran));
    for (int i = 0; i < f->size(); ++i)
      if (!f->node(i).internal) r.out << QStringLiteral("    ") + printable(geometry::valueLine(*f, i));
  }
  return r;
}

CheckReport checkFigureFile(const QString& path, const CheckOptions& options) {
  FileError fe;
  auto text = readFigureFile(path, &fe);
  if (!text) {
    CheckReport r;
    // A failure of the system leaves fe.line at 0 and so prints no position; malformed UTF-8
    // carries its line and column.
    r.errors << errorLine(path, fe.line, fe.column, fe.message);
    return r;
  }
  return checkFigureText(path, *text, options);
}

}  // namespace lv::player
