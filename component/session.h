// The live figure behind the component's widget: the figure and the view it
// is shown in, the lines of figure language it is sent, the key commands
// with their one running repetition, and the moves of the points the user
// takes. It draws nothing; the canvas paints it and passes the user's input
// on.
#pragma once

#include <QPointF>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "geometry/figure.h"
#include "geometry/view.h"
#include "platform/clock.h"

namespace lv::component {

class Session {
 public:
  // Reads the figure text; a text that does not read gives an empty figure.
  Session(const QString& text, geometry::Rgb background);
  // On a figure already read.
  Session(geometry::Figure figure, geometry::Rgb background);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  QString textecourant() const { return figure_.write(); }
  // A line of figure language as geometry/sent_line.h reads it: a variable's
  // assignment, a free object's value, a run of a key's commands or a whole
  // figure text. A line that does not fit, or whose work would pass the
  // limits of geometry/limits.h, leaves the figure as it was; its error is
  // kept and logged once (category "lavoisette.component").
  void executeligne(const QString& line);
  // A figure already read, in place of the one shown, as a whole text sent
  // is taken: the view kept when its frame's window is the same.
  void show(geometry::Figure figure) { replace(std::move(figure)); }
  // The error of the last executeligne, in French, with its line number
  // where there is one; empty when that line was carried out.
  const QString& lastError() const { return lastError_; }
  // The same with its line (0 for a line sent alone) and its column.
  const geometry::ReadError& lastReadError() const { return error_; }

  const geometry::Figure& figure() const { return figure_; }
  // What the drawing area shows: fitted when a figure is read (not when a
  // whole text keeps the stored window), and put back to that fit by a
  // command that restores the frame.
  const geometry::WorldRect& world() const { return world_; }
  geometry::Rgb background() const { return background_; }

  // Runs the commands bound to a key once, as a press of it does. Returns
  // whether the key has any.
  bool pressKey(QChar key);
  // The points the user may move, in the order of the figure text.
  std::vector<int> movablePoints() const;
  bool userMovable(int point) const;
  // The nearest point the user may move within `radius` pixels of `at`, or
  // -1; the points in `taken` (held by another finger) are passed over.
  int pick(const geometry::View& view, QPointF at, double radius, std::span<const int> taken = {}) const;
  // Moves a point, keeps it inside `bounds`, and brings the figure up to date.
  void drag(int point, geometry::Vec2 to, const geometry::WorldRect& bounds);
  bool repeating() const { return timer_ != 0; }

  // What a change touched: all of the picture (a new figure, a new view),
  // or the objects whose value changed, which a view draws again where they
  // were and where they are now.
  struct Change {
    bool everything = false;
    std::span<const int> objects;
    // A repetition's step, on its timer: nothing else comes with it, so it
    // may be painted at once.
    bool timed = false;
  };
  // Called after anything that is shown changed, with what changed; the
  // objects are valid during the call only.
  std::function<void(const Change&)> onChange;

 private:
  // Reports what the figure's evaluations changed since the last report.
  void changed(bool timed = false);
  void replace(geometry::Figure f);
  // Runs the commands bound to a key `times` times over (checked against the
  // work budget before).
  void runKey(QChar key, int times);
  // Runs one command that is not a repetition, and evaluates.
  void runOnce(int command);
  void startRepetition(int command);
  void stopRepetition();
  void tick();

  geometry::Figure figure_;
  QString lastError_;
  geometry::ReadError error_;
  geometry::WorldRect world_;
  geometry::WorldRect home_;  // the fit a restored frame goes back to
  geometry::Rgb background_;
  bool everything_ = false;  // the next report is of the whole picture
  // The running repetition: its timer on the clock that started it.
  Clock* clock_ = nullptr;
  TimerId timer_ = 0;
  int repeated_ = -1;
  int remaining_ = 0;
};

}  // namespace lv::component
