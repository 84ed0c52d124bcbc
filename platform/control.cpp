#include "platform/control.h"

#include <QWidget>
#include <cmath>

#include "platform/form.h"

namespace lv {

namespace {
int px(Twips t) { return static_cast<int>(std::lround(static_cast<double>(t) / kTwipsPerPixel)); }
}  // namespace

Control::Control(Form& parent, QWidget* widget) : widget_(widget) {
  widget_->setParent(parent.clientWidget());
  // Pointer moves over a control belong to the control, never to the form.
  widget_->setAttribute(Qt::WA_NoMousePropagation);
  widget_->show();
}

Control::~Control() {
  if (label_) label_->buddy_ = nullptr;
  if (buddy_) buddy_->label_ = nullptr;
  delete widget_;
}

void Control::applyGeometry() {
  // Edges are rounded, not sizes, so that controls laid edge to edge in
  // twips stay edge to edge in pixels.
  const int x0 = px(left_), y0 = px(top_);
  const int x1 = px(left_ + width_), y1 = px(top_ + height_);
  widget_->setGeometry(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  geometryChanged();
}

void Control::setLeft(Twips v) {
  left_ = v;
  applyGeometry();
}
void Control::setTop(Twips v) {
  top_ = v;
  applyGeometry();
}
void Control::setWidth(Twips v) {
  width_ = v < 0 ? 0 : v;
  applyGeometry();
}
void Control::setHeight(Twips v) {
  height_ = v < 0 ? 0 : v;
  applyGeometry();
}

void Control::Move(Twips left, Twips top, Twips width, Twips height) {
  left_ = left;
  top_ = top;
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  applyGeometry();
}

QString Control::ToolTipText() const { return widget_->toolTip(); }
void Control::setToolTipText(const QString& text) { widget_->setToolTip(text); }
QString Control::accessibleName() const { return widget_->accessibleName(); }
void Control::setAccessibleName(const QString& name) { widget_->setAccessibleName(name); }

bool Control::Visible() const { return !widget_->isHidden(); }
void Control::setVisible(bool v) { widget_->setVisible(v); }

void Control::ZOrder(int position) {
  if (position == 0)
    widget_->raise();
  else
    widget_->lower();
}

void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool Control::hasFocus() const {
  // The focus within its window, whether or not the window is active.
  return widget_->window()->focusWidget() == widget_;
}

}  // namespace lv
