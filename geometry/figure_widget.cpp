/*
 * Shows a component's figure and turns mouse, touch and key input into calls on that component. A
 * press or a touch runs grab, which keeps the picked object in dragged_; moveTo then drags it, and
 * release ends the gesture by setting dragged_ back to -1. Painting, picking and dragging all use
 * the widget's current rectangle, so a resize needs no extra bookkeeping.
 */
#include "geometry/figure_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "geometry/component.h"

namespace lv::geometry {

FigureWidget::FigureWidget(Composant& component) : component_(component) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Qt no longer clears the background before a paint, so the component's paint has to cover the
  // whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves arrive only while a button is down and the open hand would not show on
  // hover.
  setMouseTracking(true);
  setAccessibleName(QStringLiteral("Figure"));
}

void FigureWidget::paintEvent(QPaintEvent*) {
  QPainter qp(this);
  component_.paint(qp, QRectF(rect()));
}

bool FigureWidget::grab(QPointF at, double radius) {
  const View view(component_.world(), QRectF(rect()));
  dragged_ = component_.pick(view, at, radius);
  if (dragged_ < 0) return false;
  // Keeps the object from jumping to the pointer: drawn at (103, 50) and grabbed at (100, 48), it
  // has offset (3, 2), so a move to (110, 48) asks for (113, 50).
  offset_ = view.toPixels(component_.figure().value(dragged_).p) - at;
  return true;
}

void FigureWidget::moveTo(QPointF at) {
  if (dragged_ < 0) return;
  const View view(component_.world(), QRectF(rect()));
  component_.drag(dragged_, view.toWorld(at + offset_), view.visible());
}

void FigureWidget::release() {
  dragged_ = -1;
  unsetCursor();
}

void FigureWidget::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (e->button() == Qt::LeftButton && grab(e->position(), kMouseRadius)) setCursor(Qt::ClosedHandCursor);
  e->accept();
}

void FigureWidget::mouseMoveEvent(QMouseEvent* e) {
  if (dragged_ >= 0 && (e->buttons() & Qt::LeftButton)) {
    moveTo(e->position());
  } else {
    const View view(component_.world(), QRectF(rect()));
    if (component_.pick(view, e->position(), kMouseRadius) >= 0) setCursor(Qt::OpenHandCursor);
    else unsetCursor();
  }
  e->accept();
}

void FigureWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && dragged_ >= 0) {
    moveTo(e->position());
    release();
  }
  e->accept();
}

void FigureWidget::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  // A letter or digit the component does not take falls through to QWidget, as do Ctrl and Alt
  // combinations.
  if (t.size() == 1 && t[0].isLetterOrNumber() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      component_.pressKey(t[0])) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

bool FigureWidget::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* te = static_cast<QTouchEvent*>(e);
      if (te->points().isEmpty()) return true;
      const QPointF at = te->points().front().position();
      if (e->type() == QEvent::TouchBegin) {
        setFocus(Qt::MouseFocusReason);
        grab(at, kTouchRadius);
      } else if (e->type() == QEvent::TouchCancel) {
        release();
      } else {
        moveTo(at);
        // Released after the last move, since moveTo does nothing once dragged_ is -1.
        if (e->type() == QEvent::TouchEnd) release();
      }
      e->accept();
      return true;
    }
    default:
      return QWidget::event(e);
  }
}

}  // namespace lv::geometry
