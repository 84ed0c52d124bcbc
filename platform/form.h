// The window of the form runtime, and the screen it lies on.
//
// The form keeps its own model of its frame (Left, Top, Width, Height in
// twips) and state. A write of Width, Height or WindowState runs Form_Resize
// before it returns, once per change, nested if the write comes from inside
// Form_Resize; a change from outside (the user's frame drag, a window
// manager) runs it once too. Echoes of the form's own writes are ignored.
//
// Where a window manager (or a Wayland compositor) runs, maximize, restore
// and minimize go through it, so that its frame, its state and its task bar
// agree with WindowState. WindowState changes at once; the window manager
// gives the size a moment later, and Form_Resize runs once it has, with that
// size. A state the window manager changes of its own (its buttons, a double
// click on its title bar, a shortcut) shows in WindowState at once, through
// windowStateChangedOutside, and Form_Resize follows once, the same way.
// Without a window manager the form maximizes itself to the screen's
// available area. A Wayland compositor tells no work area and places the
// window itself: a window shown as large as the screen opens maximized
// there, its size the compositor's answer, which is also the most a normal
// window then takes.
#pragma once

#include <QIcon>
#include <QRect>
#include <QString>
#include <memory>

#include "platform/clock.h"
#include "platform/types.h"

class QWidget;

namespace lv {

struct Screen {
  static Twips Width();
  static Twips Height();
  // The area a maximized window takes, in pixels.
  static QRect availablePixels();
  // Tests: a screen of w × h pixels in place of the real one (0 × 0: real).
  static void simulate(int widthPixels, int heightPixels);
};

class FormWidget;

class Form {
 public:
  Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  // The outer frame.
  Twips Left() const { return left_; }
  Twips Top() const { return top_; }
  Twips Width() const { return width_; }
  Twips Height() const { return height_; }
  void setLeft(Twips v);
  void setTop(Twips v);
  void setWidth(Twips v);
  void setHeight(Twips v);
  // The client area, in which the controls lie.
  Twips ScaleWidth() const;
  Twips ScaleHeight() const;

  int WindowState() const { return state_; }
  void setWindowState(int state);

  QString Caption() const;
  void setCaption(const QString& caption);
  Colour BackColor() const { return backColor_; }
  void setBackColor(Colour c);
  void setIcon(const QIcon& icon);

  // Runs Form_Load, once.
  void Load();
  void Show();
  void Refresh();

  QWidget* widget() const;
  QWidget* clientWidget() const;

  // How many times Form_Resize has been raised (tests).
  int resizeCount() const { return resizeCount_; }

 protected:
  virtual void Form_Load() {}
  virtual void Form_Resize() {}
  virtual void Form_MouseMove(short Button, short Shift, float X, float Y) {}
  // The window manager changed WindowState of its own; Form_Resize follows
  // once the window has its new size.
  virtual void windowStateChangedOutside() {}

 private:
  friend class FormWidget;
  void raiseResize();
  void applyToWindow();
  void frameMargins(int& l, int& t, int& r, int& b) const;
  void saveNormal();
  void takeNormal();
  void takeAvailableArea();
  // From the window: a size or state that the form did not ask for.
  void windowResized(int clientWidth, int clientHeight);
  void windowMoved(int frameX, int frameY);
  bool frameAppeared();
  void windowStateChanged(int state);
  void mouseMoved(short button, short shift, float x, float y);
  bool hasWindowManagerFrame() const;
  int marginsCode() const;

  // Through a window manager.
  void requestState(int before, int state);
  void stateChangedByManager(int state);
  void sizeChangedByManager();
  void shownAgain();
  void cancelShown();
  void checkShown();
  void settleSoon(int ms);
  void cancelSettle();
  void settleDue();
  void settle();
  void takeFromWindow();
  void learnRoom();

  FormWidget* widget_;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Twips normalLeft_ = 0, normalTop_ = 0, normalWidth_ = 0, normalHeight_ = 0;
  int state_ = vbNormal;
  int stateBeforeMinimize_ = vbNormal;
  // The client size and frame margins last given to the window: a resize
  // event that reports them is an echo.
  int appliedW_ = -1, appliedH_ = -1, appliedMargins_ = 0;
  Colour backColor_ = RGB(236, 233, 216);
  int applying_ = 0;
  bool loaded_ = false;
  int resizeCount_ = 0;
  // What the last Form_Resize was raised for: a window manager's answer that
  // changes none of it raises none.
  int raisedState_ = -1;
  Twips raisedWidth_ = -1, raisedHeight_ = -1, raisedScaleWidth_ = -1, raisedScaleHeight_ = -1;

  // Whether a window manager carries out the states, as last found.
  bool managed_ = false;
  // The form's own request to the window manager is being made.
  int requesting_ = 0;
  // What the form waits for from the window manager: the answer to its own
  // request, or the size that goes with a state the manager changed.
  enum class Waiting { Nothing, Answer, Size };
  Waiting waiting_ = Waiting::Nothing;
  // The one timer that takes in what the window manager did: a short delay
  // gathers the events of one change; a long one ends a wait for an answer.
  Clock* settleClock_ = nullptr;
  TimerId settleTimer_ = 0;
  double settleAt_ = 0;
  // The check, a moment after a minimized window was shown, of whether it
  // came back.
  Clock* shownClock_ = nullptr;
  TimerId shownTimer_ = 0;
};

}  // namespace lv
