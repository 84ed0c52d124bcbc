#include "platform/form.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <cmath>

#include "platform/qt_colour.h"
#include "platform/runtime.h"
#include "platform/window_system.h"

namespace lv {

namespace {

int g_simWidth = 0, g_simHeight = 0;
// The room a compositor that tells no work area gave a maximized window.
QRect g_room;

int px(Twips t) { return static_cast<int>(std::lround(static_cast<double>(t) / kTwipsPerPixel)); }

int stateOf(Qt::WindowStates s) {
  if (s & Qt::WindowMinimized) return vbMinimized;
  if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
  return vbNormal;
}

Qt::WindowState qtStateOf(int state) {
  if (state == vbMinimized) return Qt::WindowMinimized;
  if (state == vbMaximized) return Qt::WindowMaximized;
  return Qt::WindowNoState;
}

// A window manager sends the move, the resize and the state of one change as
// separate events, a few milliseconds apart and in an order of its own: they
// are taken in together, this long after the first.
constexpr int kGatherMs = 50;
// How long the form waits for a window manager to carry out its request
// before doing it itself, as when none runs.
constexpr int kAnswerMs = 500;

}  // namespace

QRect Screen::availablePixels() {
  if (g_simWidth > 0) return QRect(0, 0, g_simWidth, g_simHeight);
  if (g_room.isValid()) return g_room;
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
  g_room = QRect();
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
    if (form_.managed_ && form_.state_ != vbMinimized && form_.waiting_ != Form::Waiting::Nothing) {
      form_.settle();  // the size that goes with the new state
      return;
    }
    form_.windowResized(e->size().width(), e->size().height());
  }
  void moveEvent(QMoveEvent* e) override {
    if (form_.applying_ || Runtime::ended() || !e->spontaneous()) return;
    if (form_.waiting_ != Form::Waiting::Nothing) return;
    if (form_.frameAppeared()) return;
    form_.windowMoved(frameGeometry().x(), frameGeometry().y());
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !form_.applying_ && !form_.requesting_ && !Runtime::ended())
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
  void showEvent(QShowEvent* e) override {
    if (e->spontaneous() && !form_.applying_ && !Runtime::ended()) form_.shownAgain();
  }

 private:
  Form& form_;
};

Form::Form() : widget_(new FormWidget(*this)) {
  setBackColor(backColor_);
  // Until a size is written, the form has the size Qt gives a new window.
  width_ = twipsFromPixels(widget_->width());
  height_ = twipsFromPixels(widget_->height());
}

Form::~Form() {
  cancelSettle();
  cancelShown();
  delete widget_;
}

QWidget* Form::widget() const { return widget_; }
QWidget* Form::clientWidget() const { return widget_; }

bool Form::hasWindowManagerFrame() const {
  return widget_->isVisible() && widget_->frameGeometry() != widget_->geometry();
}

int Form::marginsCode() const {
  int l, t, r, b;
  frameMargins(l, t, r, b);
  return l + t * 100 + r * 10000 + b * 1000000;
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
  appliedMargins_ = marginsCode();
  widget_->move(px(left_), px(top_));
  widget_->resize(appliedW_, appliedH_);
  --applying_;
}

void Form::raiseResize() {
  if (Runtime::ended()) return;
  raisedState_ = state_;
  raisedWidth_ = width_;
  raisedHeight_ = height_;
  raisedScaleWidth_ = ScaleWidth();
  raisedScaleHeight_ = ScaleHeight();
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
  managed_ = widget_->isVisible() && windowsystem::managesStates(widget_);
  if (managed_) {
    requestState(before, state);
    return;
  }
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
  if (managed_) {
    sizeChangedByManager();
    return;
  }
  width_ = twipsFromPixels(clientWidth + l + r);
  height_ = twipsFromPixels(clientHeight + t + b);
  appliedW_ = clientWidth;
  appliedH_ = clientHeight;
  appliedMargins_ = marginsCode();
  raiseResize();
}

bool Form::frameAppeared() {
  // A window manager's frame is known only once the window is shown. The
  // form's size is the frame's: keep it, so the client area shrinks, and lay
  // that area out.
  if (marginsCode() == appliedMargins_ || state_ == vbMinimized) return false;
  // Later, a window manager changes the frame as part of a change of its own
  // (no borders on a maximized window), and moves the window with frames
  // half-made on the way: take the whole change in once it is over.
  if (managed_ && (state_ != vbNormal || appliedMargins_ != 0)) {
    sizeChangedByManager();
    return true;
  }
  applyToWindow();
  raiseResize();
  return true;
}

void Form::windowMoved(int frameX, int frameY) {
  // A window manager places a maximized window where it likes.
  if (state_ == vbMinimized || (state_ != vbNormal && !managed_)) return;
  left_ = twipsFromPixels(frameX);
  top_ = twipsFromPixels(frameY);
}

void Form::windowStateChanged(int qtState) {
  // What the window system did of its own: the system restores a minimized
  // window, a window manager may maximize or restore one.
  int state = qtState;
  if (qtState == vbNormal && state_ == vbMinimized) state = stateBeforeMinimize_;
  if (widget_->isVisible() && windowsystem::managesStates(widget_)) {
    managed_ = true;
    stateChangedByManager(state);
    return;
  }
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

void Form::requestState(int before, int state) {
  // The window manager carries the state out and gives the size; the form
  // takes that size in when it comes, and raises Form_Resize then.
  cancelSettle();
  state_ = state;
  if (state == vbMinimized) stateBeforeMinimize_ = before;
  const bool sized = state != vbMinimized && before != vbMinimized;
  waiting_ = sized ? Waiting::Answer : Waiting::Nothing;
  ++requesting_;
  // Minimized with the window's other states kept: asked for alone, Qt
  // drops Maximized first, and a window manager then shows the window
  // un-maximized on its way to hiding it (openbox leaves it shown).
  widget_->setWindowState(state == vbMinimized ? widget_->windowState() | Qt::WindowMinimized : qtStateOf(state));
  --requesting_;
  if (!sized) {
    raiseResize();
    return;
  }
  // A window system that answers inside the call has been taken in already.
  if (waiting_ == Waiting::Answer) settleSoon(kAnswerMs);
}

void Form::stateChangedByManager(int state) {
  if (state == state_) return;
  const int before = state_;
  if (before == vbNormal) saveNormal();
  if (state == vbMinimized) stateBeforeMinimize_ = before;
  state_ = state;
  windowStateChangedOutside();
  if (state == vbMinimized || before == vbMinimized) {
    // Nothing changes size: the window only leaves or comes back.
    cancelSettle();
    waiting_ = Waiting::Nothing;
    if (state != vbMinimized) takeFromWindow();
    raiseResize();
    return;
  }
  // The size may have come first (some window managers send it before the
  // state); otherwise wait for it, but not for ever.
  waiting_ = Waiting::Size;
  if (!settleTimer_) settleSoon(kAnswerMs);
}

void Form::sizeChangedByManager() {
  // A drag of the frame sends a stream of sizes: the layout follows every
  // kGatherMs, without fighting a window manager in the middle of a change.
  if (!settleTimer_) settleSoon(kGatherMs);
}

void Form::shownAgain() {
  // A window manager maps a minimized window again when it restores it; Qt
  // does not always say so with a state change (openbox, when no other
  // window takes the focus meanwhile). It may also show the window on its
  // way to hiding it (xfwm4): whether it came back is told a moment later,
  // by the manager's own record where there is one.
  if (state_ != vbMinimized || !managed_ || shownTimer_) return;
  shownClock_ = &clock();
  shownTimer_ = shownClock_->startTimer(kGatherMs, [this] {
    cancelShown();
    checkShown();
  });
}

void Form::cancelShown() {
  if (shownTimer_ && shownClock_) shownClock_->stopTimer(shownTimer_);
  shownTimer_ = 0;
  shownClock_ = nullptr;
}

void Form::checkShown() {
  if (state_ != vbMinimized || Runtime::ended()) return;
  const int iconified = windowsystem::iconified(widget_);
  if (iconified == 1 || (iconified < 0 && (widget_->windowState() & Qt::WindowMinimized))) return;
  ++requesting_;
  widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
  --requesting_;
  windowStateChanged(stateOf(widget_->windowState()));
}

void Form::settleSoon(int ms) {
  Clock& c = clock();
  const double at = c.now() + ms / 1000.0;
  if (settleTimer_ && settleAt_ <= at) return;
  cancelSettle();
  settleClock_ = &c;
  settleAt_ = at;
  settleTimer_ = c.startTimer(ms, [this] { settleDue(); });
}

void Form::cancelSettle() {
  if (settleTimer_ && settleClock_) settleClock_->stopTimer(settleTimer_);
  settleTimer_ = 0;
  settleClock_ = nullptr;
}

void Form::settleDue() {
  cancelSettle();
  if (waiting_ != Waiting::Answer) {
    settle();
    return;
  }
  // The window manager did nothing with the request: the form does it, as
  // where none runs.
  waiting_ = Waiting::Nothing;
  if (state_ == vbMinimized || Runtime::ended()) return;
  if (state_ == vbMaximized)
    takeAvailableArea();
  else
    takeNormal();
  applyToWindow();
  raiseResize();
}

void Form::settle() {
  cancelSettle();
  waiting_ = Waiting::Nothing;
  if (state_ == vbMinimized || Runtime::ended()) return;
  takeFromWindow();
  if (windowsystem::tellsNoRoom(widget_)) {
    if (state_ == vbMaximized) {
      learnRoom();
    } else if (g_room.isValid() && (px(width_) > g_room.width() || px(height_) > g_room.height())) {
      // Restored to the size it asked for before it knew the room: no
      // larger than the room, where the compositor places it whole.
      width_ = std::min(width_, twipsFromPixels(g_room.width()));
      height_ = std::min(height_, twipsFromPixels(g_room.height()));
      applyToWindow();
    }
  }
  if (state_ != raisedState_ || width_ != raisedWidth_ || height_ != raisedHeight_ ||
      ScaleWidth() != raisedScaleWidth_ || ScaleHeight() != raisedScaleHeight_)
    raiseResize();
}

void Form::learnRoom() {
  // What the compositor gave a maximized window is the room there is: a
  // normal window larger than that would not fit on the screen either.
  g_room = widget_->frameGeometry();
  normalWidth_ = std::min(normalWidth_, width_);
  normalHeight_ = std::min(normalHeight_, height_);
}

void Form::takeFromWindow() {
  const QRect f = widget_->frameGeometry();
  left_ = twipsFromPixels(f.x());
  top_ = twipsFromPixels(f.y());
  width_ = twipsFromPixels(f.width());
  height_ = twipsFromPixels(f.height());
  appliedW_ = widget_->width();
  appliedH_ = widget_->height();
  appliedMargins_ = marginsCode();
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
  const bool first = !widget_->isVisible();
  if (first) {
    widget_->winId();
    windowsystem::askForCaptionOnly(widget_);
  }
  // A compositor that places the window itself and tells no room would
  // put one as large as the screen partly under its panel or past the
  // screen's edge. Asked for a maximized window, it answers with the room
  // before the first frame: the window opens there, laid out at that size.
  const QSize screen = Screen::availablePixels().size();
  const bool askForRoom = first && state_ == vbNormal && windowsystem::tellsNoRoom(widget_) &&
                          (px(width_) >= screen.width() || px(height_) + 1 >= screen.height());
  if (askForRoom) {
    saveNormal();
    state_ = vbMaximized;
    managed_ = true;
    waiting_ = Waiting::Answer;
    ++requesting_;
    widget_->setWindowState(Qt::WindowMaximized);
    --requesting_;
  }
  widget_->show();
  --applying_;
  if (askForRoom) {
    windowStateChangedOutside();
    // A window system that answers inside show() has given the room already.
    if (widget_->size() != QSize(appliedW_, appliedH_))
      settle();
    else
      settleSoon(kAnswerMs);
    return;
  }
  managed_ = windowsystem::managesStates(widget_);
  // Some window systems give the frame at once, others at a later event.
  frameAppeared();
}

void Form::Refresh() { widget_->repaint(); }

}  // namespace lv
