#include "platform/form.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/qt_colour.h"
#include "platform/runtime.h"

namespace lv {

namespace {

int g_simWidth = 0, g_simHeight = 0;

int px(Twips t) { return static_cast<int>(std::lround(static_cast<double>(t) / kTwipsPerPixel)); }

int stateOf(Qt::WindowStates s) {
  if (s & Qt::WindowMinimized) return vbMinimized;
  if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
  return vbNormal;
}

}  // namespace

QRect Screen::availablePixels() {
  if (g_simWidth > 0) return QRect(0, 0, g_simWidth, g_simHeight);
  if (auto* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return QRect(0, 0, 800, 600);
}

Twips Screen::Width() {
  if (g_simWidth > 0) return twipsFromPixels(g_simWidth);
  if (auto* s = QGuiApplication::primaryScreen()) return twipsFromPixels(s->geometry().width());
  return twipsFromPixels(800);
}

Twips Screen::Height() {
  if (g_simWidth > 0) return twipsFromPixels(g_simHeight);
  if (auto* s = QGuiApplication::primaryScreen()) return twipsFromPixels(s->geometry().height());
  return twipsFromPixels(600);
}

void Screen::simulate(int widthPixels, int heightPixels) {
  g_simWidth = widthPixels > 0 && heightPixels > 0 ? widthPixels : 0;
  g_simHeight = g_simWidth ? heightPixels : 0;
}

// The top-level window: reports what the window system does to it.
class FormWidget final : public QWidget {
 public:
  explicit FormWidget(Form& form)
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    if (form_.applying_ || Runtime::ended()) return;
    form_.windowResized(e->size().width(), e->size().height());
  }
  void moveEvent(QMoveEvent* e) override {
    if (form_.applying_ || Runtime::ended() || !e->spontaneous()) return;
    if (form_.frameAppeared()) return;
    form_.windowMoved(frameGeometry().x(), frameGeometry().y());
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !form_.applying_ && !Runtime::ended())
      form_.windowStateChanged(stateOf(windowState()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (Runtime::ended()) return;
    short button = 0;
    if (e->buttons() & Qt::LeftButton) button |= 1;
    if (e->buttons() & Qt::RightButton) button |= 2;
    if (e->buttons() & Qt::MiddleButton) button |= 4;
    short shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (e->modifiers() & Qt::ControlModifier) shift |= 2;
    if (e->modifiers() & Qt::AltModifier) shift |= 4;
    const QPointF p = e->position();
    form_.mouseMoved(button, shift, static_cast<float>(p.x() * kTwipsPerPixel),
                     static_cast<float>(p.y() * kTwipsPerPixel));
  }
  void closeEvent(QCloseEvent*) override { Runtime::End(); }

 private:
  Form& form_;
};

Form::Form() : widget_(new FormWidget(*this)) {
  setBackColor(backColor_);
  // Until a size is written, the form has the size Qt gives a new window.
  width_ = twipsFromPixels(widget_->width());
  height_ = twipsFromPixels(widget_->height());
}

Form::~Form() { delete widget_; }

QWidget* Form::widget() const { return widget_; }
QWidget* Form::clientWidget() const { return widget_; }

bool Form::hasWindowManagerFrame() const {
  return widget_->isVisible() && widget_->frameGeometry() != widget_->geometry();
}

void Form::frameMargins(int& l, int& t, int& r, int& b) const {
  l = t = r = b = 0;
  if (!hasWindowManagerFrame()) return;
  const QRect f = widget_->frameGeometry(), g = widget_->geometry();
  l = g.left() - f.left();
  t = g.top() - f.top();
  r = f.right() - g.right();
  b = f.bottom() - g.bottom();
}

Twips Form::ScaleWidth() const {
  int l, t, r, b;
  frameMargins(l, t, r, b);
  const Twips w = width_ - twipsFromPixels(l + r);
  return w < 0 ? 0 : w;
}

Twips Form::ScaleHeight() const {
  int l, t, r, b;
  frameMargins(l, t, r, b);
  const Twips h = height_ - twipsFromPixels(t + b);
  return h < 0 ? 0 : h;
}

void Form::applyToWindow() {
  if (state_ == vbMinimized) return;
  ++applying_;
  int l, t, r, b;
  frameMargins(l, t, r, b);
  appliedW_ = std::max(1, px(width_) - l - r);
  appliedH_ = std::max(1, px(height_) - t - b);
  appliedMargins_ = l + t * 100 + r * 10000 + b * 1000000;
  widget_->move(px(left_), px(top_));
  widget_->resize(appliedW_, appliedH_);
  --applying_;
}

void Form::raiseResize() {
  if (Runtime::ended()) return;
  ++resizeCount_;
  Form_Resize();
}

void Form::setLeft(Twips v) {
  if (state_ != vbNormal || v == left_) return;
  left_ = v;
  applyToWindow();
}

void Form::setTop(Twips v) {
  if (state_ != vbNormal || v == top_) return;
  top_ = v;
  applyToWindow();
}

void Form::setWidth(Twips v) {
  // A minimized or maximized window keeps its size; the write is ignored.
  if (state_ != vbNormal || v == width_) return;
  width_ = v < 0 ? 0 : v;
  applyToWindow();
  raiseResize();
}

void Form::setHeight(Twips v) {
  if (state_ != vbNormal || v == height_) return;
  height_ = v < 0 ? 0 : v;
  applyToWindow();
  raiseResize();
}

void Form::saveNormal() {
  normalLeft_ = left_;
  normalTop_ = top_;
  normalWidth_ = width_;
  normalHeight_ = height_;
}

void Form::takeAvailableArea() {
  const QRect a = Screen::availablePixels();
  left_ = twipsFromPixels(a.x());
  top_ = twipsFromPixels(a.y());
  width_ = twipsFromPixels(a.width());
  height_ = twipsFromPixels(a.height());
}

void Form::takeNormal() {
  left_ = normalLeft_;
  top_ = normalTop_;
  width_ = normalWidth_;
  height_ = normalHeight_;
}

void Form::setWindowState(int state) {
  if (state != vbNormal && state != vbMinimized && state != vbMaximized) return;
  if (state == state_) return;
  const int before = state_;
  if (before == vbNormal) saveNormal();
  ++applying_;
  if (before == vbMinimized) widget_->setWindowState(Qt::WindowNoState);
  state_ = state;
  if (state == vbMaximized) {
    // Nothing else maximizes a window when no window manager runs, and one
    // that does would answer only later: the form takes the screen's
    // available area itself, at once, and keeps its normal size to go back to.
    takeAvailableArea();
    applyToWindow();
  } else if (state == vbMinimized) {
    stateBeforeMinimize_ = before;
    widget_->setWindowState(Qt::WindowMinimized);
  } else {
    takeNormal();
    applyToWindow();
  }
  --applying_;
  raiseResize();
}

void Form::windowResized(int clientWidth, int clientHeight) {
  if (state_ == vbMinimized) return;
  int l, t, r, b;
  frameMargins(l, t, r, b);
  if (clientWidth == appliedW_ && clientHeight == appliedH_) {
    frameAppeared();
    return;  // the size the form asked for
  }
  width_ = twipsFromPixels(clientWidth + l + r);
  height_ = twipsFromPixels(clientHeight + t + b);
  appliedW_ = clientWidth;
  appliedH_ = clientHeight;
  appliedMargins_ = l + t * 100 + r * 10000 + b * 1000000;
  raiseResize();
}

bool Form::frameAppeared() {
  // A window manager's frame is known only once the window is shown. The
  // form's size is the frame's: keep it, so the client area shrinks, and lay
  // that area out.
  int l, t, r, b;
  frameMargins(l, t, r, b);
  if (l + t * 100 + r * 10000 + b * 1000000 == appliedMargins_ || state_ == vbMinimized) return false;
  applyToWindow();
  raiseResize();
  return true;
}

void Form::windowMoved(int frameX, int frameY) {
  if (state_ != vbNormal) return;
  left_ = twipsFromPixels(frameX);
  top_ = twipsFromPixels(frameY);
}

void Form::windowStateChanged(int qtState) {
  // What the window system did of its own: the system restores a minimized
  // window, a window manager may maximize or restore one.
  int state = qtState;
  if (qtState == vbNormal && state_ == vbMinimized) state = stateBeforeMinimize_;
  if (qtState == vbNormal && state_ == vbMaximized) return;  // the form's own maximize
  if (state == state_) return;
  const int before = state_;
  if (before == vbNormal) saveNormal();
  state_ = state;
  if (state == vbMinimized) {
    stateBeforeMinimize_ = before;
  } else if (state == vbMaximized && before != vbMinimized) {
    takeAvailableArea();
  } else if (state == vbNormal && before == vbMaximized) {
    takeNormal();
  }
  raiseResize();
}

void Form::mouseMoved(short button, short shift, float x, float y) { Form_MouseMove(button, shift, x, y); }

QString Form::Caption() const { return widget_->windowTitle(); }
void Form::setCaption(const QString& caption) { widget_->setWindowTitle(caption); }

void Form::setBackColor(Colour c) {
  backColor_ = c;
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::Window, toQColor(c));
  widget_->setPalette(pal);
}

void Form::setIcon(const QIcon& icon) { widget_->setWindowIcon(icon); }

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

void Form::Show() {
  ++applying_;
  widget_->show();
  --applying_;
  // Some window systems give the frame at once, others at a later event.
  frameAppeared();
}

void Form::Refresh() { widget_->repaint(); }

}  // namespace lv
