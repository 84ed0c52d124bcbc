/*
 * Presents the figure to screen readers through Qt's accessibility. A factory gives a Canvas its
 * CanvasAccessible, which makes a child interface for an item when one is first asked for,
 * registers it with Qt and keeps its id. A child stores the canvas and a key of kind and node, and
 * looks the item up in the canvas's current list at each query, so it follows the figure without
 * being updated. In the other direction, tellChanges compares two lists and sends the differences
 * as events, and tellFocus posts a focus event. The factory has to be installed before a canvas's
 * interface is first requested.
 */
#include "component/canvas_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <map>
#include <utility>

#include "component/canvas.h"
#include "component/session.h"
#include "platform/accessible_text.h"

namespace lv::component {

namespace {

using Key = std::pair<FigureItem::Kind, int>;  // an item, by kind and object

Key keyOf(const FigureItem& i) { return {i.kind, i.node}; }

// The pointer leads into `items` and lasts no longer than that vector stays unchanged; null when
// the key is absent.
const FigureItem* find(const std::vector<FigureItem>& items, Key k) {
  for (const FigureItem& i : items)
    if (keyOf(i) == k) return &i;
  return nullptr;
}

class ItemAccessible;

// The canvas: its children are the figure's items, as they are now.
class CanvasAccessible final : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(Canvas* c) : QAccessibleWidget(c, QAccessible::Canvas) {}

  Canvas* canvas() const { return static_cast<Canvas*>(widget()); }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return widget()->accessibleName().trimmed();
      case QAccessible::Description: {
        // What the figure is for, then its keys.
        QString d = widget()->accessibleDescription().trimmed();
        if (d.isEmpty()) d = widget()->toolTip().trimmed();
        if (!d.isEmpty() && !d.endsWith(u'.')) d += u'.';
        // A description "Move A" gives "Move A. " followed by the keys; with neither description
        // nor tooltip, the keys stand alone, without a leading space.
        return (d.isEmpty() ? d : d + u' ') + canvas()->keysHelp();
      }
      default:
        return QAccessibleWidget::text(t);
    }
  }
  int childCount() const override { return static_cast<int>(canvas()->items().size()); }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  // The canvas reports a child as focused while it has the keyboard focus itself and a point is
  // selected; a negative selection means none.
  QAccessibleInterface* focusChild() const override {
    const int p = canvas()->hasFocus() ? canvas()->selected() : -1;
    return p >= 0 ? interfaceFor({FigureItem::Kind::Point, p}) : nullptr;
  }

  // The same interface for an item as long as the canvas lives; but what
  // was said of a point is forgotten once it has gone.
  QAccessibleInterface* interfaceFor(Key k) const;
  // Deletes Qt's interface and drops the id together, so that a later interfaceFor with the same
  // key registers a fresh one.
  void forget(Key k) const {
    if (auto it = ids_.find(k); it != ids_.end()) {
      QAccessible::deleteAccessibleInterface(it->second);
      ids_.erase(it);
    }
  }

 private:
  // Mutable because children are created inside const queries. Ids are kept rather than pointers:
  // Qt answers null for an id it no longer knows, where a kept pointer would dangle.
  mutable std::map<Key, QAccessible::Id> ids_;
};

// One item: a point the user moves or one only named, a message shown, a
// free number, what was said of the keyboard's point. A point the user
// moves takes the focus when a reader asks (AT-SPI's grab focus).
class ItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ItemAccessible(Canvas* c, Key k) : canvas_(c), key_(k), text_(*this) {}

  // Looked up anew at each call, since the canvas's list may have changed in between. Null once
  // the item has left or the canvas is destroyed, which callers must check.
  const FigureItem* item() const { return canvas_ ? find(canvas_->items(), key_) : nullptr; }

  // Validity follows the canvas, not the item: an item that has left keeps a valid interface, with
  // empty texts and an invisible state, so its departure can still be told.
  bool isValid() const override { return canvas_ != nullptr; }
  // Items are not QObjects, which is why events about them are built from the interface itself.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return canvas_ && canvas_->window() ? canvas_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    const FigureItem* i = item();
    if (!i) return {};
    if (t == QAccessible::Name) return i->name;
    if (t == QAccessible::Description) return i->description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const FigureItem* i = item();
    if (!i || !canvas_) return {};
    // Rounded outwards to whole pixels: a span from 10.4 to 20.6 becomes 10 to 21, so no edge of
    // the item is cut off. The corner is then moved to screen coordinates.
    const QRect r = canvas_->itemRect(*i).toAlignedRect();
    return QRect(canvas_->mapToGlobal(r.topLeft()), r.size());
  }
  // Read from the key, so the role stays the same even after the item has gone.
  QAccessible::Role role() const override {
    switch (key_.first) {
      case FigureItem::Kind::Point:
      case FigureItem::Kind::NamedPoint:
        return QAccessible::Graphic;
      case FigureItem::Kind::Message:
      case FigureItem::Kind::Announcement:
        return QAccessible::Notification;
      case FigureItem::Kind::Number:
        break;
    }
    return QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const FigureItem* i = item();
    if (!i || !canvas_ || !canvas_->isVisible()) s.invisible = true;
    if (key_.first == FigureItem::Kind::Point) {
      s.focusable = true;
      s.movable = true;
      s.selectable = true;
      // The same condition as in CanvasAccessible::focusChild; the two must agree, or a reader
      // would find a focused child whose own state denies it.
      const bool focused = canvas_ && canvas_->hasFocus() && canvas_->selected() == key_.second;
      s.focused = focused;
      s.selected = focused;
    } else {
      s.readOnly = true;
    }
    return s;
  }
  // The casts matter: the text interface is a separate member object and the action interface a
  // second base, so neither address can be replaced by a plain `this`. Points offer no text
  // interface, and the focus action belongs to movable points alone.
  void* interface_cast(QAccessible::InterfaceType t) override {
    const bool point = key_.first == FigureItem::Kind::Point || key_.first == FigureItem::Kind::NamedPoint;
    if (t == QAccessible::TextInterface && !point) return static_cast<QAccessibleTextInterface*>(&text_);
    if (t == QAccessible::ActionInterface && key_.first == FigureItem::Kind::Point)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {setFocusAction()}; }
  void doAction(const QString& name) override {
    if (name == setFocusAction() && canvas_) canvas_->focusPoint(key_.second);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Hands the item's name to readers that ask for text, reading it through the owner at each call
  // so that it never holds a stale copy.
  class Text final : public ReadOnlyText {
   public:
    explicit Text(const ItemAccessible& a) : a_(a) {}
    QString readText() const override { return a_.text(QAccessible::Name); }
    QRect textRect() const override { return a_.rect(); }

   private:
    const ItemAccessible& a_;
  };

  // Becomes null by itself when the canvas is destroyed, as Qt's cache may keep this interface
  // longer than the canvas.
  QPointer<Canvas> canvas_;
  Key key_;
  Text text_;
};

// Returns the registered interface when its id still resolves; otherwise it makes one and
// overwrites the id. Readers thus meet the same object for the same item across changes of the
// list.
QAccessibleInterface* CanvasAccessible::interfaceFor(Key k) const {
  if (auto it = ids_.find(k); it != ids_.end())
    if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
  // Registered, the interface belongs to Qt's cache, which deletes it.
  auto* i = new ItemAccessible(canvas(), k);
  ids_[k] = QAccessible::registerAccessibleInterface(i);
  return i;
}

QAccessibleInterface* CanvasAccessible::child(int index) const {
  const auto& items = canvas()->items();
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return interfaceFor(keyOf(items[static_cast<size_t>(index)]));
}

// Compares with interfaces already made and creates none: an item that was never asked for cannot
// be the child in question.
int CanvasAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto& items = canvas()->items();
  for (int k = 0; k < static_cast<int>(items.size()); ++k)
    if (auto it = ids_.find(keyOf(items[static_cast<size_t>(k)]));
        it != ids_.end() && QAccessible::accessibleInterface(it->second) == child)
      return k;
  return -1;
}

// Takes screen coordinates. Where items overlap, the first in the list wins; numbers and
// announcements are never hit.
QAccessibleInterface* CanvasAccessible::childAt(int x, int y) const {
  const QPoint at = canvas()->mapFromGlobal(QPoint(x, y));
  // Points first: they lie over the messages and the numbers' whole area.
  for (const FigureItem& i : canvas()->items())
    if (i.kind != FigureItem::Kind::Number && i.kind != FigureItem::Kind::Announcement &&
        canvas()->itemRect(i).contains(at))
      return interfaceFor(keyOf(i));
  return nullptr;
}

// Returning null for other objects lets Qt try its remaining factories.
QAccessibleInterface* factory(const QString&, QObject* o) {
  if (auto* c = dynamic_cast<Canvas*>(o)) return new CanvasAccessible(c);
  return nullptr;
}

// The cast holds because the factory answers for canvases, hence the need to install it first. May
// be null, which callers check.
CanvasAccessible* accessibleOf(Canvas& c) {
  return static_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(&c));
}

void send(QAccessibleInterface* i, QAccessible::Event type) {
  QAccessibleEvent e(i, type);
  QAccessible::updateAccessibility(&e);
}

}  // namespace

void installCanvasAccessibility() {
  // The static's initialiser runs once, so repeated calls do not register the factory again; the
  // comma supplies a value, as installFactory returns none.
  static const bool installed = (QAccessible::installFactory(factory), true);
  (void)installed;
}

// Departures come first, then arrivals and changes in the order of `now`. Items are matched by
// kind and node: if point 3 gets a new description and message 5 appears, the result is
// DescriptionChanged for 3, then ObjectCreated and ObjectShow for 5. A node that turns from Point
// into NamedPoint counts as one item gone and another come.
std::vector<Told> changesToTell(const std::vector<FigureItem>& before, const std::vector<FigureItem>& now) {
  std::vector<Told> out;
  for (const FigureItem& i : before)
    if (!find(now, keyOf(i))) {
      out.push_back({i.kind, i.node, QAccessible::ObjectHide});
      out.push_back({i.kind, i.node, QAccessible::ObjectDestroyed});
    }
  for (const FigureItem& i : now) {
    const FigureItem* was = find(before, keyOf(i));
    if (!was) {
      out.push_back({i.kind, i.node, QAccessible::ObjectCreated});
      out.push_back({i.kind, i.node, QAccessible::ObjectShow});
      // A new item's name and description are not told as changes; the reader finds them on the
      // new object.
      continue;
    }
    if (was->name != i.name) out.push_back({i.kind, i.node, QAccessible::NameChanged});
    if (was->description != i.description) out.push_back({i.kind, i.node, QAccessible::DescriptionChanged});
  }
  return out;
}

void tellChanges(Canvas& canvas, const std::vector<FigureItem>& before, const std::vector<FigureItem>& now) {
  CanvasAccessible* a = accessibleOf(canvas);
  if (!a) return;
  for (const Told& t : changesToTell(before, now)) {
    // Makes the interface if no reader had asked for it yet, so departures too have an object to
    // be told about.
    send(a->interfaceFor({t.kind, t.node}), t.event);
    // Announcements take a new node number for each thing said, so their ids would pile up; other
    // kinds keep theirs for when the item returns. Destruction is the last event for its key, so
    // nothing after it needs the interface.
    if (t.kind == FigureItem::Kind::Announcement && t.event == QAccessible::ObjectDestroyed)
      a->forget({t.kind, t.node});
  }
}

void tellFocus(Canvas& canvas, int point) {
  // After the widget's own focus event, which Qt sends once focusInEvent
  // has returned: the reader's focus ends on the point.
  QMetaObject::invokeMethod(
      &canvas,
      [c = QPointer<Canvas>(&canvas), point] {
        // Checked again because the call runs later: if the selection moves from point 2 to point
        // 5 meanwhile, the call for 2 sends nothing.
        if (!c || !c->hasFocus() || c->selected() != point) return;
        if (CanvasAccessible* a = accessibleOf(*c))
          send(a->interfaceFor({FigureItem::Kind::Point, point}), QAccessible::Focus);
      },
      Qt::QueuedConnection);
}

}  // namespace lv::component
