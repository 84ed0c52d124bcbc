#include "component/canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "component/qt_painter.h"
#include "component/session.h"

namespace lv::component {

using namespace geometry;

Canvas::Canvas(Session& session) : session_(session) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setAccessibleName(QStringLiteral("Figure"));
}

void Canvas::paintEvent(QPaintEvent*) {
  QPainter qp(this);
  paintFigure(qp, QRectF(rect()), session_.figure(), session_.world(), session_.background());
}

bool Canvas::grab(QPointF at, double radius) {
  const View view(session_.world(), QRectF(rect()));
  dragged_ = session_.pick(view, at, radius);
  if (dragged_ < 0) return false;
  offset_ = view.toPixels(session_.figure().value(dragged_).p) - at;
  return true;
}

void Canvas::moveTo(QPointF at) {
  if (dragged_ < 0) return;
  const View view(session_.world(), QRectF(rect()));
  session_.drag(dragged_, view.toWorld(at + offset_), view.visible());
}

void Canvas::release() {
  dragged_ = -1;
  unsetCursor();
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (e->button() == Qt::LeftButton && grab(e->position(), kMouseRadius)) setCursor(Qt::ClosedHandCursor);
  e->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  if (dragged_ >= 0 && (e->buttons() & Qt::LeftButton)) {
    moveTo(e->position());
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
  if (e->button() == Qt::LeftButton && dragged_ >= 0) {
    moveTo(e->position());
    release();
  }
  e->accept();
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  if (t.size() == 1 && t[0].isLetterOrNumber() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      session_.pressKey(t[0])) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

bool Canvas::event(QEvent* e) {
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
        if (e->type() == QEvent::TouchEnd) release();
      }
      e->accept();
      return true;
    }
    default:
      return QWidget::event(e);
  }
}

}  // namespace lv::component
