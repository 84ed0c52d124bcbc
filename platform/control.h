// What every control of a Form has: a place in the form's client area in
// twips (kept as written, in single precision), a tooltip, a name a screen
// reader speaks, and the focus.
#pragma once

#include <QString>

#include "platform/types.h"

class QWidget;

namespace lv {

class Form;

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Twips Left() const { return left_; }
  Twips Top() const { return top_; }
  Twips Width() const { return width_; }
  Twips Height() const { return height_; }
  void setLeft(Twips v);
  void setTop(Twips v);
  void setWidth(Twips v);
  void setHeight(Twips v);
  void Move(Twips left, Twips top, Twips width, Twips height);

  QString ToolTipText() const;
  void setToolTipText(const QString& text);
  QString accessibleName() const;
  void setAccessibleName(const QString& name);

  // The label that names this control for a screen reader, and the control
  // a label names (Label::setBuddy links the two).
  const Control* labelledBy() const { return label_; }
  const Control* buddy() const { return buddy_; }

  bool Visible() const;
  void setVisible(bool v);
  // 0 puts the control in front of the others of its form, 1 behind them.
  void ZOrder(int position = 0);

  void SetFocus();
  bool hasFocus() const;

  // The Qt widget behind the control: for the runtime and for tests.
  QWidget* widget() const { return widget_; }

 protected:
  // Takes ownership of widget, parented to the form's client area.
  Control(Form& parent, QWidget* widget);
  // Called after the geometry changed, in twips.
  virtual void geometryChanged() {}
  void applyGeometry();

 private:
  friend class Label;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  QWidget* widget_;
  Control* label_ = nullptr;
  Control* buddy_ = nullptr;
};

}  // namespace lv
