/*
 * Joins a session to the canvas that shows it. A change in the session goes first to the canvas,
 * which updates and, for a timed change, paints at once, and then to the host's callback. Painting
 * into a foreign painter reads the session directly, without the canvas.
 */
#include "component/component.h"

#include "component/canvas.h"
#include "component/qt_painter.h"
#include "platform/types.h"

namespace lv::component {

namespace {
geometry::Rgb rgbOf(Colour c) {
  return {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
          static_cast<std::uint8_t>(blueOf(c))};
}
}  // namespace

Component::Component(const lv::ComponentSettings& settings)
    : session_(settings.textedelafigure, rgbOf(settings.backcolor)) {
  canvas_ = new Canvas(session_);
  canvas_->setToolTip(settings.tooltip);
  canvas_->setAccessibleDescription(settings.tooltip);
  session_.onChange = [this](const Session::Change& change) {
    if (canvas_) canvas_->figureChanged(change);
    // Before the host hears of it: the host may change what it shows, or
    // do away with the component.
    if (change.timed && canvas_) canvas_->paintTimedChange();
    if (afterChange) afterChange(change);
  };
}

void Component::setMenuEntries(std::function<void(QMenu&)> add) {
  if (canvas_) canvas_->menuEntries = std::move(add);
}

// The callback goes first, so that nothing reaches a half-destroyed component. The canvas goes
// before the session it was built on; if its parent widget has already deleted it, the pointer is
// null and the delete does nothing.
Component::~Component() {
  session_.onChange = nullptr;
  delete canvas_.data();
}

QWidget* Component::widget() { return canvas_.data(); }

void Component::paint(QPainter& qp, const QRectF& area) const {
  paintFigure(qp, area, session_.figure(), session_.world(), session_.background());
}

std::unique_ptr<lv::GeometryComponent> createComponent(const lv::ComponentSettings& settings) {
  return std::make_unique<Component>(settings);
}

}  // namespace lv::component
