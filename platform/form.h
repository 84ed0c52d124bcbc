// The window of the form runtime, and the screen it lies on.
//
// The form keeps its own model of its frame (Left, Top, Width, Height in
// twips) and state. A write of Width, Height or WindowState runs Form_Resize
// before it returns, once per change, nested if the write comes from inside
// Form_Resize; a change from outside (the user's frame drag, a window
// manager) runs it once too. Echoes of the form's own writes are ignored.
#pragma once

#include <QIcon>
#include <QRect>
#include <QString>
#include <memory>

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
};

}  // namespace lv
