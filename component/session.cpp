#include "component/session.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QLoggingCategory>

#include "geometry/limits.h"
#include "geometry/number_format.h"

namespace lv::component {

using namespace geometry;

namespace {

Q_LOGGING_CATEGORY(lcComponent, "lavoisette.component")

// A line quoted in an error: its start is enough to know it again.
QString excerpt(const QString& line) { return line.size() <= 80 ? line : line.left(80) + QStringLiteral("…"); }

constexpr int kMaxKeyRuns = 10000;

Figure emptyFigure() { return *Figure::read(QStringLiteral("Figure\r\nFin de la figure")); }

// "Exécuter N fois la ou les commandes associées à la touche X"
bool readKeyCommand(const QString& line, int* times, QChar* key) {
  static const QString head = QStringLiteral("Exécuter ");
  static const QString middle = QStringLiteral(" fois la ou les commandes associées à la touche ");
  if (!line.startsWith(head)) return false;
  const qsizetype m = line.indexOf(middle);
  if (m < 0) return false;
  bool ok = false;
  *times = line.mid(head.size(), m - head.size()).toInt(&ok);
  const QString k = line.mid(m + middle.size());
  if (!ok || *times < 0 || *times > kMaxKeyRuns || k.size() != 1 || !k[0].isLetterOrNumber()) return false;
  *key = k[0];
  return true;
}

}  // namespace

Session::Session(const QString& text, Rgb background)
    : Session(Figure::read(text).value_or(emptyFigure()), background) {}

Session::Session(Figure figure, Rgb background) : figure_(std::move(figure)), background_(background) {
  world_ = home_ = fitWorld(figure_);
  figure_.clearChanges();
}

Session::~Session() { stopRepetition(); }

void Session::changed() {
  const bool all = std::exchange(everything_, false);
  if (onChange && (all || !figure_.changes().empty()))
    onChange(Change{all, all ? std::span<const int>() : std::span<const int>(figure_.changes())});
  figure_.clearChanges();
}

void Session::replace(Figure f) {
  // Running repetitions belong to the commands of the figure replaced.
  stopRepetition();
  // The same stored window keeps the view, and the view it goes back to: the
  // user sees no jump when the figure is sent back with new values.
  const bool sameWindow = f.frame() >= 0 && figure_.frame() >= 0 && f.window() == figure_.window();
  figure_ = std::move(f);
  if (!sameWindow) world_ = home_ = fitWorld(figure_);
  everything_ = true;
  changed();
}

void Session::executeligne(const QString& line) {
  lastError_ = carryOut(line);
  if (!lastError_.isEmpty()) qCWarning(lcComponent).noquote() << lastError_;
}

QString Session::carryOut(const QString& line) {
  if (line.size() > kMaxTextChars) return QStringLiteral("texte trop long");
  if (line.contains(u'\n') || line.contains(u'\r') || line.startsWith(u"Figure")) {
    QString error;
    auto f = Figure::read(line, &error);
    if (!f) return error;
    replace(std::move(*f));
    return {};
  }
  if (line.size() > kMaxLineChars) return QStringLiteral("ligne trop longue");
  const QString t = line.trimmed();
  // An empty line or a comment line does nothing and is no fault.
  if (t.isEmpty() || t.startsWith(u"//")) return {};
  if (t.startsWith(u"Exécuter ")) {
    int times = 0;
    QChar key;
    if (!readKeyCommand(t, &times, &key)) return QStringLiteral("commande de touche illisible: ") + excerpt(t);
    return runKey(key, times);
  }
  if (t.startsWith(u"Objet libre ")) return setFreeValue(t);
  const qsizetype eq = t.indexOf(u'=');
  if (eq > 0) {
    const QString name = t.left(eq).trimmed();
    if (figure_.find(name) < 0) return QStringLiteral("objet inconnu: ") + name;
    QString error;
    if (!figure_.assign(name, t.mid(eq + 1).trimmed(), &error))
      return error.isEmpty() ? QStringLiteral("valeur refusée: ") + excerpt(t) : error;
    figure_.evaluate();
    changed();
    return {};
  }
  return QStringLiteral("ligne incomprise: ") + excerpt(t);
}

QString Session::setFreeValue(const QString& t) {
  // Objet libre NAME, paramètre: V  /  Objet libre NAME, coordonnées: X, Y
  const qsizetype comma = t.indexOf(u',');
  if (comma < 0) return QStringLiteral("valeur illisible: ") + excerpt(t);
  const QString name = t.mid(12, comma - 12);
  const int i = figure_.find(name);
  if (i < 0) return QStringLiteral("objet inconnu: ") + name;
  const QString rest = t.mid(comma + 1).trimmed();
  const Node& n = figure_.node(i);
  if (n.op == Op::FreePoint && rest.startsWith(u"coordonnées: ")) {
    const QStringList xy = rest.mid(13).split(u',');
    const auto x = xy.size() == 2 ? parseNumber(xy[0]) : std::nullopt;
    const auto y = xy.size() == 2 ? parseNumber(xy[1]) : std::nullopt;
    if (!x || !y || !figure_.movePoint(i, {*x, *y})) return QStringLiteral("coordonnées incorrectes: ") + excerpt(t);
    figure_.evaluate();
    changed();
    return {};
  }
  if (n.op != Op::FreePoint && rest.startsWith(u"paramètre: ")) {
    const auto v = parseNumber(rest.mid(11));
    if (!v || (n.op == Op::FreeInteger && *v != std::floor(*v)))
      return QStringLiteral("paramètre incorrect: ") + excerpt(t);
    if (!figure_.setParameter(i, *v)) return name + QStringLiteral(" n'a pas de paramètre");
    figure_.evaluate();
    changed();
    return {};
  }
  return QStringLiteral("valeur incorrecte: ") + excerpt(t);
}

bool Session::pressKey(QChar key) {
  if (figure_.commandsForKey(key).empty()) return false;
  const QString error = runKey(key, 1);
  if (!error.isEmpty()) qCWarning(lcComponent).noquote() << error;
  return true;
}

void Session::runOnce(int c) {
  if (figure_.runCommand(c)) {
    // The view goes back with the frame to the one fitted when the figure
    // was read, not to a fit of what happens to be drawn now: points the
    // command does not put back must not shift or scale the figure.
    if (world_ != home_) everything_ = true;
    world_ = home_;
  }
  figure_.evaluate();
}

QString Session::runKey(QChar key, int times) {
  const std::vector<int> cmds = figure_.commandsForKey(key);
  if (cmds.empty()) return QStringLiteral("aucune commande associée à la touche ") + key;
  // Every run of an assignment or a putting back evaluates the whole figure
  // after it: the cost is known before the first one starts.
  const long long evaluation = figure_.evaluationCost();
  long long once = 0;
  for (int c : cmds) {
    const Command& cmd = figure_.commands()[static_cast<size_t>(c)];
    once += 1;
    if (cmd.kind == Command::Kind::Assign) once += cmd.expr->terms() + evaluation;
    if (cmd.kind == Command::Kind::Reset) once += static_cast<long long>(cmd.objects.size()) + 2 * evaluation;
  }
  if (once * times > kMaxKeyWork)
    return QStringLiteral("trop de travail: %1 fois les %2 commandes de la touche %3")
        .arg(times)
        .arg(cmds.size())
        .arg(key);
  for (int n = 0; n < times; ++n)
    for (int c : cmds) {
      if (figure_.commands()[static_cast<size_t>(c)].kind == Command::Kind::Repeat) {
        startRepetition(c);
        continue;
      }
      runOnce(c);
    }
  changed();
  return {};
}

void Session::startRepetition(int command) {
  // One repetition at a time: a new one replaces the one running, so that
  // two keys pressed in turn do not pull the same number both ways.
  stopRepetition();
  const Command& c = figure_.commands()[static_cast<size_t>(command)];
  repeated_ = c.repeated;
  remaining_ = c.times;
  clock_ = &lv::clock();
  timer_ = clock_->startTimer(c.intervalMs, [this] { tick(); });
}

void Session::stopRepetition() {
  if (timer_ != 0 && clock_) clock_->stopTimer(timer_);
  timer_ = 0;
  clock_ = nullptr;
  repeated_ = -1;
  remaining_ = 0;
}

void Session::tick() {
  if (repeated_ < 0) return;
  runOnce(repeated_);
  if (--remaining_ <= 0) stopRepetition();
  changed();
}

bool Session::userMovable(int i) const {
  if (i < 0 || i >= figure_.size()) return false;
  const Node& n = figure_.node(i);
  // A point that is not drawn cannot be seen, so it is not the user's.
  return !n.internal && n.style.drawn && figure_.value(i).exists && figure_.movable(i);
}

std::vector<int> Session::movablePoints() const {
  std::vector<int> out;
  for (int i = 0; i < figure_.size(); ++i)
    if (userMovable(i)) out.push_back(i);
  return out;
}

int Session::pick(const View& view, QPointF at, double radius, std::span<const int> taken) const {
  int best = -1;
  double bestDistance = radius;
  for (int i = 0; i < figure_.size(); ++i) {
    if (!userMovable(i) || std::find(taken.begin(), taken.end(), i) != taken.end()) continue;
    const QPointF p = view.toPixels(figure_.value(i).p);
    const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
    // On a tie the point defined last wins: it is drawn on top.
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void Session::drag(int point, Vec2 to, const WorldRect& b) {
  if (point < 0 || point >= figure_.size() || !figure_.movable(point)) return;
  to = {std::clamp(to.x, b.xmin, b.xmax), std::clamp(to.y, b.ymin, b.ymax)};
  if (figure_.movePoint(point, to)) {
    figure_.evaluate();
    changed();
  }
}

}  // namespace lv::component
