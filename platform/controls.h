// The form runtime's buttons, labels, timers and the host of a figure
// component.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/control.h"
#include "platform/font.h"
#include "platform/geometry_component.h"

namespace lv {

// A push button in the graphical style: its background colour shows, and a
// carriage return in its caption starts a second line. With the font
// "Webdings" the captions "r", "1", "2" and "0" show the close, maximize,
// restore and minimize glyphs, drawn with lines, and a screen reader hears
// what the glyph shown does ("Restaurer" as soon as the caption is "2",
// whatever the tooltip says until it follows). Space, Return and Enter
// press it; a finger that lands within kFingerReach pixels of it, on the
// bare form, presses it too.
class CommandButton : public Control {
 public:
  explicit CommandButton(Form& parent);

  // How far from its edges a finger still presses a button, in pixels: a
  // fingertip covers about a centimetre.
  static constexpr int kFingerReach = 15;

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  void setToolTipText(const QString& text);
  Colour BackColor() const { return backColor_; }
  void setBackColor(Colour c);
  QString FontName() const { return font_.name; }
  void setFontName(const QString& name);
  float FontSize() const { return font_.points(); }
  void setFontSize(double points);
  const Font& font() const { return font_; }

  // The button's Click event procedure.
  std::function<void()> onClick;
  // Presses the button as the user would.
  void click();

 private:
  friend class ButtonWidget;
  void updateLook();
  QString caption_;
  Colour backColor_ = RGB(236, 233, 216);
  Font font_;
};

// A line of text in a transparent box.
class Label : public Control {
 public:
  explicit Label(Form& parent);

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  Colour ForeColor() const { return foreColor_; }
  void setForeColor(Colour c);
  QString FontName() const { return font_.name; }
  void setFontName(const QString& name);
  float FontSize() const { return font_.points(); }
  void setFontSize(double points);
  const Font& font() const { return font_; }
  // True fits the label to its caption at once; False keeps that size.
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  // The control this label names: a screen reader says the caption as the
  // control's label.
  void setBuddy(Control& control);

 private:
  friend class LabelWidget;
  void fit();
  QString caption_;
  Colour foreColor_ = 0;
  Font font_;
  bool autoSize_ = false;
};

// Raises its Timer event every Interval milliseconds while enabled, on the
// runtime's clock.
class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  int Interval() const { return interval_; }
  void setInterval(int ms);

  // The Timer event procedure.
  std::function<void()> onTimer;

 private:
  void restart();
  bool enabled_ = false;
  int interval_ = 0;
  Clock* clock_ = nullptr;
  TimerId id_ = 0;
};

// The place of a geometry-figure component in the form: its placement in
// twips and its two operations.
class ComponentHost : public Control {
 public:
  explicit ComponentHost(Form& parent);
  ~ComponentHost() override;

  void setComponent(std::unique_ptr<GeometryComponent> component);
  GeometryComponent* component() const { return component_.get(); }

  QString textecourant();
  void executeligne(const QString& line);

  void setToolTipText(const QString& text);

 protected:
  void geometryChanged() override;

 private:
  std::unique_ptr<GeometryComponent> component_;
  QString tooltip_;
};

}  // namespace lv
