#include "component/session.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QLoggingCategory>

#include "geometry/sent_line.h"

namespace lv::component {

using namespace geometry;

namespace {

Q_LOGGING_CATEGORY(lcComponent, "lavoisette.component")

}  // namespace

Session::Session(const QString& text, Rgb background) : Session(Figure::read(text).value_or(Figure()), background) {}

Session::Session(Figure figure, Rgb background) : figure_(std::move(figure)), background_(background) {
  world_ = home_ = fitWorld(figure_);
  figure_.clearChanges();
}

Session::~Session() { stopRepetition(); }

void Session::changed(bool timed) {
  const bool all = std::exchange(everything_, false);
  if (onChange && (all || !figure_.changes().empty()))
    onChange(Change{all, all ? std::span<const int>() : std::span<const int>(figure_.changes()), timed});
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
  SentLine sent = parseSentLine(figure_, line);
  error_ = sent.error;
  lastError_.clear();
  switch (sent.kind) {
    case SentLine::Kind::Nothing:
      return;
    case SentLine::Kind::WholeText:
      replace(std::move(*sent.figure));
      return;
    case SentLine::Kind::Assignment:
    case SentLine::Kind::Value:
      applySentLine(figure_, sent);
      figure_.evaluate();
      changed();
      return;
    case SentLine::Kind::KeyRun:
      runKey(sent.key, sent.times);
      return;
    case SentLine::Kind::Error:
      // A whole text's error says its line.
      lastError_ =
          error_.line > 0 ? QStringLiteral("ligne %1: %2").arg(error_.line).arg(error_.message) : error_.message;
      qCWarning(lcComponent).noquote() << lastError_;
      return;
  }
}

bool Session::pressKey(QChar key) {
  if (figure_.commandsForKey(key).empty()) return false;
  if (const QString why = keyRunRefusal(figure_, key, 1); !why.isEmpty())
    qCWarning(lcComponent).noquote() << why;
  else
    runKey(key, 1);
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

void Session::runKey(QChar key, int times) {
  const std::vector<int> cmds = figure_.commandsForKey(key);
  // A repetition's ticks come only once this call has returned, and each one
  // started replaces the one before: the last one started is the one that
  // runs. So it alone gets a timer, however many times the run starts
  // repetitions.
  int started = -1;
  for (int n = 0; n < times; ++n)
    for (int c : cmds) {
      if (figure_.commands()[static_cast<size_t>(c)].kind == Command::Kind::Repeat) {
        started = c;
        continue;
      }
      runOnce(c);
    }
  if (started >= 0) startRepetition(started);
  changed();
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
  changed(true);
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
