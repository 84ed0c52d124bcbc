#include "component/canvas.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QStyleHints>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "component/canvas_accessible.h"
#include "component/figure_menu.h"
#include "geometry/places.h"
#include "platform/screen_reader.h"

namespace lv::component {

using namespace geometry;

Canvas::Canvas(Session& session) : session_(session) {
  installCanvasAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setAccessibleName(QStringLiteral("Figure"));
  // A reader that comes later takes its first look itself.
  lv::whenScreenReaderChanges([c = QPointer<Canvas>(this)] {
    if (!c) return;
    c->toldOnce_ = false;
    c->toldFocus_ = -1;
  });
}

Canvas::~Canvas() {
  endLongPress();
  if (messageTimer_ && messageClock_) messageClock_->stopTimer(messageTimer_);
  stopSettling();
}

int Canvas::selected() const { return session_.userMovable(selected_) ? selected_ : -1; }

QRectF Canvas::focusRing(int point) const {
  if (point < 0 || point >= session_.figure().size() || !session_.figure().value(point).exists) return {};
  const View view(session_.world(), QRectF(rect()));
  const QPointF c = view.toPixels(session_.figure().value(point).p);
  // Clear of the thick mark (4 units), with room for the ring's two pens.
  const double r = std::max(11.0, 4.0 * drawingUnit(QRectF(rect())) + 7.0) + 3.0;
  return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
}

void Canvas::initPainter(QPainter*) const {}

void Canvas::paintEvent(QPaintEvent* e) {
  QPainter qp(this);
  const QRegion& region = e->region();
  const bool whole = region.rectCount() == 1 && region.boundingRect().contains(rect());
  QPainter& over = renderer_.paint(qp, size(), session_.figure(), session_.world(), session_.background(),
                                   whole ? nullptr : &region, paintingStep_);
  ringDrawn_ = focusRingShown() ? focusRing(selected_) : QRectF();
  if (!ringDrawn_.isNull() && (whole || region.intersects(ringDrawn_.toAlignedRect()))) {
    // Over the figure, whole, as the figure's objects are: a dark ring on
    // a white one, seen on every colour of the figure.
    const QRectF ring = ringDrawn_.adjusted(3, 3, -3, -3);
    over.setRenderHint(QPainter::Antialiasing);
    over.setBrush(Qt::NoBrush);
    over.setPen(QPen(QColor(255, 255, 255), 5));
    over.drawEllipse(ring);
    over.setPen(QPen(QColor(0, 0, 0), 2.5));
    over.drawEllipse(ring);
  }
  renderer_.finish(qp);
}

bool Canvas::unseen() const { return !isVisible() || window()->isMinimized(); }

void Canvas::figureChanged(const Session::Change& change) {
  itemsStale_ = true;
  noteMessages(change);
  // Nobody sees a minimized window: what changes meanwhile (an animation's
  // steps go on at their pace) is painted whole, once, when it shows again.
  if (unseen()) {
    paintWhenSeen_ = true;
    tellReader();
    return;
  }
  damage_.clear();
  gathering_ = change.timed;
  if (change.everything || !renderer_.damage(size(), session_.figure(), session_.world(), change.objects, damage_)) {
    invalidateAll();
  } else {
    // Rectangles that meet are painted as one: fewer, larger paints of the
    // travelling piece and its handle cost less than many small ones.
    for (size_t i = 0; i < damage_.size(); ++i)
      for (size_t j = i + 1; j < damage_.size();)
        if (damage_[i].intersects(damage_[j])) {
          damage_[i] |= damage_[j];
          damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
          j = i + 1;
        } else {
          ++j;
        }
    for (const QRect& r : damage_) ask(r);
    // The ring follows its point.
    if (!ringDrawn_.isNull()) invalidate(ringDrawn_);
    if (focusRingShown()) invalidate(focusRing(selected_));
  }
  gathering_ = false;
  tellReader();
}

void Canvas::ask(const QRect& r) {
  if (gathering_)
    gathered_ |= r;
  else
    update(r);
}

void Canvas::paintTimedChange() {
  if (gathered_.isEmpty()) return;
  // Through Qt's repaint manager, with what else of the window waits.
  paintingStep_ = true;
  repaint(std::exchange(gathered_, QRegion()));
  paintingStep_ = false;
}

void Canvas::noteMessages(const Session::Change& change) {
  const Figure& f = session_.figure();
  const double now = clock().now();
  auto note = [&](int i) {
    if (i < 0 || i >= f.size() || f.node(i).message.isEmpty()) return;
    if (messageShown(f, i))
      messageSince_.try_emplace(i, now);
    else
      messageSince_.erase(i);
  };
  if (change.everything) {
    for (int i = 0; i < f.size(); ++i) note(i);
  } else {
    for (int i : change.objects) note(i);
  }
}

void Canvas::invalidate(const QRectF& pixels) { ask(pixels.adjusted(-1, -1, 1, 1).toAlignedRect()); }

void Canvas::invalidateAll() {
  renderer_.invalidate();
  ask(rect());
}

void Canvas::select(int point, bool ring) {
  const QRectF before = focusRingShown() ? focusRing(selected_) : QRectF();
  selected_ = point;
  ringShown_ = ring;
  if (!before.isNull()) invalidate(before);
  if (focusRingShown()) invalidate(focusRing(selected_));
  tellReader();
}

std::vector<int> Canvas::held() const {
  std::vector<int> out;
  if (mouse_.point >= 0) out.push_back(mouse_.point);
  for (const auto& [id, h] : fingers_)
    if (h.point >= 0) out.push_back(h.point);
  return out;
}

bool Canvas::take(Hold& hold, QPointF at, double radius) {
  const View view(session_.world(), QRectF(rect()));
  const std::vector<int> taken = held();
  hold.point = session_.pick(view, at, radius, taken);
  if (hold.point < 0) return false;
  hold.offset = view.toPixels(session_.figure().value(hold.point).p) - at;
  return true;
}

void Canvas::moveTo(const Hold& hold, QPointF at) {
  if (hold.point < 0) return;
  const View view(session_.world(), QRectF(rect()));
  session_.drag(hold.point, view.toWorld(at + hold.offset), view.visible());
}

double Canvas::plainStep(int point) const {
  const std::vector<Place> places = placesOf(session_.figure(), point);
  if (places.empty()) return 1;
  double within = places.front().within;
  for (const Place& p : places) within = std::min(within, p.within);
  const View view(session_.world(), QRectF(rect()));
  return std::max(1 / devicePixelRatioF(), within * view.scale());
}

double Canvas::largeStep() const { return std::max(10.0, std::max(width(), height()) / 16.0); }

bool Canvas::nudge(int dx, int dy, bool large) {
  const int p = selected();
  if (p < 0) return false;
  const QRectF before = focusRing(p);
  const View view(session_.world(), QRectF(rect()));
  // From where the point is drawn, as a drag from it would: the same
  // bounds, the same constraint, the same snapping. The other coordinate
  // stays as it is, so that a point brought level with a place stays so.
  const Vec2 from = session_.figure().value(p).p;
  const double step = large ? largeStep() : plainStep(p);
  Vec2 to = view.toWorld(view.toPixels(from) + QPointF(dx * step, dy * step));
  (dx != 0 ? to.y : to.x) = dx != 0 ? from.y : from.x;
  if (large) {
    // A large step stops where it comes level with a place on its way: the
    // point is then on the place, or straight across from it.
    const double a = dx != 0 ? from.x : from.y, b = dx != 0 ? to.x : to.y;
    double stop = 1, level = b;
    for (const Place& place : placesOf(session_.figure(), p)) {
      const double c = dx != 0 ? place.at.x : place.at.y;
      const double t = (c - a) / (b - a);
      if (t > 1e-9 && t < stop) {
        stop = t;
        level = c;
      }
    }
    (dx != 0 ? to.x : to.y) = level;
  }
  session_.drag(p, to, view.visible());
  ringShown_ = true;
  invalidate(before);
  invalidate(focusRing(p));
  tellReader();
  return true;
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (e->button() == Qt::LeftButton && take(mouse_, e->position(), kMouseRadius)) {
    setCursor(Qt::ClosedHandCursor);
    // The arrows go on from the point taken; the ring is for the keyboard.
    select(mouse_.point, false);
  } else if (ringShown_) {
    select(selected_, false);
  }
  e->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  if (mouse_.point >= 0 && (e->buttons() & Qt::LeftButton)) {
    moveTo(mouse_, e->position());
  } else {
    const View view(session_.world(), QRectF(rect()));
    if (session_.pick(view, e->position(), kMouseRadius) >= 0)
      setCursor(Qt::OpenHandCursor);
    else
      unsetCursor();
  }
  e->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && mouse_.point >= 0) {
    moveTo(mouse_, e->position());
    mouse_ = {};
    unsetCursor();
  }
  e->accept();
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  const bool large = e->modifiers() & Qt::ShiftModifier;
  int dx = 0, dy = 0;
  switch (e->key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      break;
  }
  const bool reader = lv::screenReaderActive();
  const FigureItem* was = reader ? selectedItem() : nullptr;
  const bool wasInPlace = was && was->inPlace;
  const QString wasSaid = was ? was->name + was->description : QString();
  if (plain && (dx != 0 || dy != 0)) {
    // The reader is told once what was said is known, so that it hears the
    // point before a message that came with the move.
    holdTelling_ = reader;
    const bool moved = nudge(dx, dy, large);
    holdTelling_ = false;
    if (moved && reader) {
      // A single press is said at once, a held key once it lets go; falling
      // into a place at once, whatever the key.
      const FigureItem* now = selectedItem();
      if (!e->isAutoRepeat() || (now && now->inPlace && !wasInPlace)) {
        announce();
      } else {
        announceSettled();
        tellReader();
      }
    }
    if (moved) {
      e->accept();
      return;
    }
  }
  const QString t = e->text();
  if (plain && t.size() == 1 && t[0].isLetterOrNumber() && session_.pressKey(t[0])) {
    // A command that moved the keyboard's point (putting it back, say).
    if (const FigureItem* now = reader ? selectedItem() : nullptr; now && now->name + now->description != wasSaid)
      announce();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Canvas::focusInEvent(QFocusEvent* e) {
  // However the focus comes, the arrows have a point: the last one used,
  // else the first (by Shift+Tab, the last). The ring is for the keyboard.
  const std::vector<int> points = session_.movablePoints();
  int p = selected();
  if (p < 0 && !points.empty()) p = e->reason() == Qt::BacktabFocusReason ? points.back() : points.front();
  const bool ring = e->reason() == Qt::MouseFocusReason          ? false
                    : e->reason() == Qt::ActiveWindowFocusReason ? ringShown_
                                                                 : true;
  select(p, ring);
  QWidget::focusInEvent(e);
}

void Canvas::focusOutEvent(QFocusEvent* e) {
  const QRectF ring = focusRing(selected_);
  if (!ring.isNull()) invalidate(ring);
  toldFocus_ = -1;
  stopSettling();
  dropAnnouncement();
  QWidget::focusOutEvent(e);
}

void Canvas::focusPoint(int point) {
  if (!session_.userMovable(point)) return;
  select(point, true);
  setFocus(Qt::OtherFocusReason);
}

bool Canvas::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    const std::vector<int> points = session_.movablePoints();
    const auto at = std::find(points.begin(), points.end(), selected());
    if (at != points.end()) {
      const std::ptrdiff_t k = at - points.begin();
      const std::ptrdiff_t to = next ? k + 1 : k - 1;
      if (to >= 0 && to < static_cast<std::ptrdiff_t>(points.size())) {
        select(points[static_cast<size_t>(to)], true);
        return true;
      }
    } else if (!points.empty()) {
      // No point selected (the one used went away): start from an end.
      select(next ? points.front() : points.back(), true);
      return true;
    }
  }
  // Past the last point (or before the first), out of the figure.
  return QWidget::focusNextPrevChild(next);
}

void Canvas::contextMenuEvent(QContextMenuEvent* e) {
  QPoint at = e->globalPos();
  // From the menu key: beside the point the keyboard moves, or mid-figure.
  if (e->reason() == QContextMenuEvent::Keyboard)
    at = mapToGlobal(selected() >= 0 ? focusRing(selected()).center().toPoint() : rect().center());
  openFigureMenu(this, session_, at, false, menuEntries);
  e->accept();
}

void Canvas::startLongPress(int finger, QPointF at) {
  endLongPress();
  longPress_.finger = finger;
  longPress_.at = at;
  longPress_.clock = &clock();
  longPress_.timer = longPress_.clock->startTimer(QGuiApplication::styleHints()->mousePressAndHoldInterval(), [this] {
    const QPointF where = longPress_.at;
    endLongPress();
    openFigureMenu(this, session_, mapToGlobal(where.toPoint()), true, menuEntries);
  });
}

void Canvas::endLongPress() {
  if (longPress_.timer && longPress_.clock) longPress_.clock->stopTimer(longPress_.timer);
  longPress_ = {};
}

void Canvas::touch(QEvent* e) {
  auto* te = static_cast<QTouchEvent*>(e);
  if (e->type() == QEvent::TouchBegin) setFocus(Qt::MouseFocusReason);
  if (e->type() == QEvent::TouchCancel) {
    fingers_.clear();
    endLongPress();
    return;
  }
  // Each finger holds a point of its own, taken where it came down.
  for (const QEventPoint& p : te->points()) {
    switch (p.state()) {
      case QEventPoint::Pressed: {
        Hold h;
        if (take(h, p.position(), kTouchRadius)) fingers_[p.id()] = h;
        // One finger on no point may be asking for the menu; a second one
        // is not.
        if (h.point < 0 && te->points().size() == 1 && fingers_.empty())
          startLongPress(p.id(), p.position());
        else
          endLongPress();
        break;
      }
      case QEventPoint::Updated:
        if (auto it = fingers_.find(p.id()); it != fingers_.end()) moveTo(it->second, p.position());
        if (p.id() == longPress_.finger &&
            QLineF(p.position(), longPress_.at).length() > QGuiApplication::styleHints()->startDragDistance())
          endLongPress();
        break;
      case QEventPoint::Released:
        if (auto it = fingers_.find(p.id()); it != fingers_.end()) {
          moveTo(it->second, p.position());
          fingers_.erase(it);
        }
        if (p.id() == longPress_.finger) endLongPress();
        break;
      default:
        break;
    }
  }
  if (e->type() == QEvent::TouchEnd) {
    fingers_.clear();
    endLongPress();
  }
}

void Canvas::seenAgain() {
  if (paintWhenSeen_ && !unseen()) {
    paintWhenSeen_ = false;
    invalidateAll();
  }
}

bool Canvas::eventFilter(QObject* watched, QEvent* e) {
  if (watched == window() && e->type() == QEvent::WindowStateChange) seenAgain();
  return QWidget::eventFilter(watched, e);
}

bool Canvas::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
      // The window holding the canvas says when it is minimized and
      // restored.
      if (window() != this) window()->installEventFilter(this);
      seenAgain();
      return QWidget::event(e);
    case QEvent::WindowStateChange:
      seenAgain();
      return QWidget::event(e);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      touch(e);
      e->accept();
      return true;
    default:
      return QWidget::event(e);
  }
}

const std::vector<FigureItem>& Canvas::items() const {
  const double now = clock().now();
  if (itemsStale_ || (messageDue_ >= 0 && now >= messageDue_)) {
    items_ = describeFigure(session_.figure(), session_.movablePoints());
    // First, so that a reader hears it before a message that came with it.
    if (announcement_.node >= 0) items_.insert(items_.begin(), announcement_);
    itemsStale_ = false;
    messageDue_ = -1;
    std::erase_if(items_, [&](const FigureItem& i) {
      if (i.kind != FigureItem::Kind::Message) return false;
      // (A microsecond's grace for the sums of times.)
      const double due = messageSince_.try_emplace(i.node, now).first->second + kMessageStands - 1e-6;
      if (now >= due) return false;
      messageDue_ = messageDue_ < 0 ? due : std::min(messageDue_, due);
      return true;
    });
  }
  return items_;
}

const FigureItem* Canvas::selectedItem() const {
  const int p = selected();
  for (const FigureItem& i : items())
    if (i.kind == FigureItem::Kind::Point && i.node == p) return &i;
  return nullptr;
}

QRectF Canvas::itemRect(const FigureItem& item) const {
  const View view(session_.world(), QRectF(rect()));
  switch (item.kind) {
    case FigureItem::Kind::Point:
    case FigureItem::Kind::NamedPoint:
      return focusRing(item.node);
    case FigureItem::Kind::Announcement:
      return focusRing(selected());
    case FigureItem::Kind::Message: {
      // Where its lines are written, halo included.
      const Node& n = session_.figure().node(item.node);
      return messageBand(view, session_.figure().value(item.node).p, n.message, n.style.name) & QRectF(rect());
    }
    case FigureItem::Kind::Number:
      break;
  }
  return QRectF(rect());
}

QString Canvas::keysHelp() const {
  QString help = QStringLiteral(
      "Tab et Maj+Tab passent d'un point à l'autre ; les flèches déplacent le point d'un petit pas, "
      "Maj et les flèches d'un grand pas, qui s'arrête au niveau d'une place.");
  QStringList keys;
  for (const Command& c : session_.figure().commands())
    if (!c.key.isNull() && !keys.contains(QString(c.key))) keys << QString(c.key);
  if (!keys.isEmpty()) {
    keys.sort();
    const QString last = keys.takeLast();
    help += keys.isEmpty() ? QStringLiteral(" La touche %1 lance une commande de la figure.").arg(last)
                           : QStringLiteral(" Les touches %1 et %2 lancent les commandes de la figure.")
                                 .arg(keys.join(QStringLiteral(", ")), last);
  }
  return help;
}

void Canvas::announce() {
  stopSettling();
  const FigureItem* i = selectedItem();
  if (!i) return;
  // A new object each time: a reader speaks a notification when it shows.
  announcement_ = {FigureItem::Kind::Announcement, ++announced_, i->name + QStringLiteral(", ") + i->description, {}};
  if (!itemsStale_) {
    if (!items_.empty() && items_.front().kind == FigureItem::Kind::Announcement)
      items_.front() = announcement_;
    else
      items_.insert(items_.begin(), announcement_);
  }
  tellReader();
}

void Canvas::announceSettled() {
  stopSettling();
  settleClock_ = &clock();
  settle_ = settleClock_->startTimer(kSettleMs, [this] { announce(); });
}

void Canvas::stopSettling() {
  if (settle_ && settleClock_) settleClock_->stopTimer(settle_);
  settle_ = 0;
  settleClock_ = nullptr;
}

void Canvas::dropAnnouncement() {
  if (announcement_.node < 0) return;
  announcement_.node = -1;
  announcement_.name.clear();
  itemsStale_ = true;
  tellReader();
}

void Canvas::tellReader() {
  if (holdTelling_ || !lv::screenReaderActive()) return;
  const std::vector<FigureItem>& now = items();
  // A message held back is told once it has stood long enough, if it has.
  if (messageTimer_ && messageClock_) messageClock_->stopTimer(messageTimer_);
  messageTimer_ = 0;
  if (messageDue_ >= 0) {
    messageClock_ = &clock();
    const int ms = std::max(1, static_cast<int>(std::lround((messageDue_ - messageClock_->now()) * 1000)));
    messageTimer_ = messageClock_->startTimer(ms, [this] {
      messageClock_->stopTimer(messageTimer_);
      messageTimer_ = 0;
      tellReader();
    });
  }
  // The first look is the reader's own: it reads the items as they are.
  if (toldOnce_) tellChanges(*this, told_, now);
  told_ = now;
  toldOnce_ = true;
  const int focus = hasFocus() ? selected() : -1;
  if (focus != toldFocus_) {
    toldFocus_ = focus;
    if (focus >= 0) tellFocus(*this, focus);
  }
}

}  // namespace lv::component
