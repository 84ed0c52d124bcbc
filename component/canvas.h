// The component's widget: paints the session's figure into its rectangle;
// a click gives it the focus; the mouse or a finger drags the points the
// pupil may move; keys run the figure's commands while it has the focus.
#pragma once

#include <QWidget>

#include "geometry/vec2.h"

namespace lv::component {

class Session;
using geometry::Vec2;

class Canvas final : public QWidget {
 public:
  explicit Canvas(Session& session);

  // Pick radii in pixels: a mouse pointer is precise, a finger is not.
  static constexpr double kMouseRadius = 8;
  static constexpr double kTouchRadius = 24;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool event(QEvent*) override;

 private:
  bool grab(QPointF at, double radius);
  void moveTo(QPointF at);
  void release();

  Session& session_;
  int dragged_ = -1;
  QPointF offset_;  // from the pointer to the point, kept while dragging
};

}  // namespace lv::component
