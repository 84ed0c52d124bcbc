// The component's widget: paints the session's figure into its rectangle;
// a click gives it the focus; the mouse or each finger drags a point the
// user may move; keys run the figure's commands while it has the focus.
//
// From the keyboard alone: however the figure gets the focus (Tab, a click,
// a screen reader's request, SetFocus) a point is selected, the last one
// used or else the first; Tab and Shift+Tab step through the movable points
// in the order of the figure text, then leave the figure. The point selected
// shows a focus ring, and the arrow keys move it exactly as a drag would: a
// plain step never passes over one of its places' snapping windows, a large
// step (Shift) stops where it comes level with a place on its way.
//
// A screen reader finds each point, each message shown and each free number
// as a child of the figure (figure_items.h), told as they change. What a
// move does is said: once the keys settle (a single press at once, a held
// key 300 ms after its last repeat), or at once when the point falls into a
// place, the point's name and state are shown as a notification, the one
// change Qt's AT-SPI bridge hands a screen reader with its text.
//
// A right click, the menu key or a finger resting on the figure away from
// its points opens the figure's menu (figure_menu.h): copy, save or print.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "component/figure_items.h"
#include "component/qt_painter.h"
#include "component/session.h"
#include "geometry/vec2.h"
#include "platform/clock.h"

namespace lv::component {

using geometry::Vec2;

class Canvas final : public QWidget {
 public:
  explicit Canvas(Session& session);
  ~Canvas() override;

  // Pick radii in pixels: a mouse pointer is precise, a finger is not.
  static constexpr double kMouseRadius = 8;
  static constexpr double kTouchRadius = 24;

  // The point the keyboard moves (-1: none), and whether its ring shows.
  int selected() const;
  bool focusRingShown() const { return ringShown_ && hasFocus() && selected() >= 0; }
  // Where the ring around a point is drawn, in the widget.
  QRectF focusRing(int point) const;
  // What paints the figure (a test or a benchmark looks).
  const FigureRenderer& renderer() const { return renderer_; }
  // Takes the focus with the point selected (a screen reader's request).
  void focusPoint(int point);

  // The arrows' steps for a point, in pixels: a plain one is half the width
  // of its smallest snapping window on the screen, at least one device
  // pixel (one pixel for a point without places); a large one is a
  // sixteenth of the figure's longer side, at least ten pixels.
  double plainStep(int point) const;
  double largeStep() const;
  // How long a held key's moves wait to be said after its last repeat.
  static constexpr int kSettleMs = 300;
  // What was last said of the keyboard's point (empty: nothing yet).
  QString announcement() const { return announcement_.name; }
  // The figure's keys, said in its accessible description.
  QString keysHelp() const;

  // Called by the component after anything shown changed: what changed is
  // painted again, and only that, where the changed objects were and where
  // they are now (or everything).
  void figureChanged(const Session::Change& change);
  // After a timed change: its region is painted now rather than at the event loop's next turn, which saves a
  // posted event and a wake-up of the loop at every step of an animation.
  void paintTimedChange();
  // Pixels that show something besides the figure's objects (the focus
  // ring, say) changed: they are painted again with whatever of the figure
  // lies under them.
  void invalidate(const QRectF& pixels);
  // Everything is painted again (a new look for every object).
  void invalidateAll();

  // What a screen reader finds in the figure now. A message is among them
  // once it has stood for kMessageStands seconds: one that comes and goes
  // with a step of the animation is none to read.
  const std::vector<FigureItem>& items() const;
  static constexpr double kMessageStands = 0.3;
  // Where an item stands in the widget.
  QRectF itemRect(const FigureItem& item) const;
  Session& session() const { return session_; }
  // Entries a host adds at the end of the figure's menu.
  std::function<void(QMenu&)> menuEntries;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // A painter on the canvas starts bare: every paint sets the pens, brushes
  // and fonts it draws with, and the palette's and font's look-up at each
  // step of an animation is saved.
  void initPainter(QPainter* painter) const override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  bool focusNextPrevChild(bool next) override;
  void contextMenuEvent(QContextMenuEvent*) override;
  bool event(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Hold {
    int point = -1;
    QPointF offset;  // from the pointer to the point, kept while dragging
  };
  bool take(Hold& hold, QPointF at, double radius);
  void moveTo(const Hold& hold, QPointF at);
  void touch(QEvent* e);
  std::vector<int> held() const;
  void select(int point, bool ring);
  // A finger that rests where it came down, on no point, opens the menu.
  void startLongPress(int finger, QPointF at);
  void endLongPress();
  bool nudge(int dx, int dy, bool large);
  void tellReader();
  // Whether the user cannot see the canvas (hidden, or its window
  // minimized); and what is painted once they can again.
  bool unseen() const;
  void seenAgain();
  // When the messages among the changed objects came or went.
  void noteMessages(const Session::Change& change);
  // The keyboard's point as the reader finds it (nullptr: none).
  const FigureItem* selectedItem() const;
  // Says the keyboard's point's name and state; after a key that repeats,
  // once the keys have settled.
  void announce();
  void announceSettled();
  void stopSettling();
  void dropAnnouncement();

  Session& session_;
  FigureRenderer renderer_;
  std::vector<QRect> damage_;
  bool gathering_ = false;  // a timed change's region is gathered, to be painted at once
  QRegion gathered_;
  bool paintingStep_ = false;  // a timed change is being painted
  void ask(const QRect& r);
  bool paintWhenSeen_ = false;  // changes came while unseen: all is painted again
  QRectF ringDrawn_;            // where the focus ring was last painted
  Hold mouse_;
  std::map<int, Hold> fingers_;  // by touch point id
  struct LongPress {
    int finger = -1;
    QPointF at;
    Clock* clock = nullptr;
    TimerId timer = 0;
  } longPress_;
  int selected_ = -1;
  bool ringShown_ = false;
  // What the screen reader was last told, to tell it what changed.
  mutable std::vector<FigureItem> items_;
  mutable bool itemsStale_ = true;
  // Since when each message has been shown, and when the next one held
  // back will have stood long enough.
  mutable std::map<int, double> messageSince_;
  mutable double messageDue_ = -1;
  Clock* messageClock_ = nullptr;
  TimerId messageTimer_ = 0;
  std::vector<FigureItem> told_;
  bool toldOnce_ = false;
  int toldFocus_ = -1;
  FigureItem announcement_{FigureItem::Kind::Announcement, -1, {}, {}};
  int announced_ = 0;  // numbers each announcement: a new one is a new object
  bool holdTelling_ = false;
  Clock* settleClock_ = nullptr;
  TimerId settle_ = 0;
};

}  // namespace lv::component
