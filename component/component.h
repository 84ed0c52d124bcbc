// The geometry component as the window hosts it: a session on the figure it
// was created with, and the canvas that shows it.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "component/session.h"
#include "platform/geometry_component.h"

class QMenu;
class QPainter;
class QRectF;
class QWidget;

namespace lv::component {

class Canvas;

class Component final : public lv::GeometryComponent {
 public:
  explicit Component(const lv::ComponentSettings& settings);
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  QString textecourant() override { return session_.textecourant(); }
  void executeligne(const QString& line) override { session_.executeligne(line); }
  QString lastError() const override { return session_.lastError(); }
  QWidget* widget() override;

  Session& session() { return session_; }
  const Session& session() const { return session_; }
  const geometry::Figure& figure() const { return session_.figure(); }
  const geometry::WorldRect& world() const { return session_.world(); }
  bool repeating() const { return session_.repeating(); }
  bool pressKey(QChar key) { return session_.pressKey(key); }
  void drag(int point, geometry::Vec2 to, const geometry::WorldRect& bounds) { session_.drag(point, to, bounds); }
  // Paints the figure into an area of a painter, as the canvas does.
  void paint(QPainter& qp, const QRectF& area) const;
  // Shows a figure already read, as a whole text sent would.
  void show(geometry::Figure figure) { session_.show(std::move(figure)); }
  // Called after the canvas has heard of each change, with the same change:
  // what else the host shows of the figure follows it.
  std::function<void(const Session::Change&)> afterChange;
  // Entries of the host's own, added at the end of the figure's menu.
  void setMenuEntries(std::function<void(QMenu&)> add);

 private:
  Session session_;
  QPointer<Canvas> canvas_;
};

// Creates the component with its stored settings.
std::unique_ptr<lv::GeometryComponent> createComponent(const lv::ComponentSettings& settings);

}  // namespace lv::component
