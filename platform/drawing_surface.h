// What text is set on: a text cursor (CurrentX, CurrentY) that Print and Line
// move, a current font and colour, text measuring, lines and arcs, all in
// twips. The picture box is the one on the screen; a surface that measures
// with fixed advances and draws nothing lets the typesetting run with no
// font system and no image (fuzzing).
#pragma once

#include <QString>
#include <optional>

#include "platform/font.h"
#include "platform/types.h"

namespace lv {

class DrawingSurface {
 public:
  DrawingSurface() = default;
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;
  virtual ~DrawingSurface() = default;

  // The inner size that text is set in.
  virtual Twips ScaleWidth() const = 0;
  virtual Twips ScaleHeight() const = 0;

  Colour ForeColor() const { return foreColor_; }
  void setForeColor(Colour c) { foreColor_ = c; }
  Colour FillColor() const { return fillColor_; }
  void setFillColor(Colour c) { fillColor_ = c; }
  int DrawWidth() const { return drawWidth_; }
  void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
  bool AutoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool on) { autoRedraw_ = on; }

  QString FontName() const { return font_.name; }
  void setFontName(const QString& name) { font_.name = name; }
  float FontSize() const { return font_.points(); }
  void setFontSize(double points) { font_.setPoints(points); }
  bool FontBold() const { return font_.bold; }
  void setFontBold(bool on) { font_.bold = on; }
  bool FontItalic() const { return font_.italic; }
  void setFontItalic(bool on) { font_.italic = on; }
  bool FontUnderline() const { return font_.underline; }
  void setFontUnderline(bool on) { font_.underline = on; }
  const Font& font() const { return font_; }

  Twips CurrentX() const { return currentX_; }
  Twips CurrentY() const { return currentY_; }
  void setCurrentX(Twips x) { currentX_ = x; }
  void setCurrentY(Twips y) { currentY_ = y; }

  // Width of the longest line of s (lines end at carriage returns) and the
  // sum of its lines' heights, in the current font.
  virtual Twips TextWidth(const QString& s) const = 0;
  virtual Twips TextHeight(const QString& s) const = 0;

  // Print s with no line end: drawn with its top left at the cursor, which
  // then moves right by its width; a carriage return in s ends the line.
  virtual void Print(const QString& s) = 0;
  // Print with nothing: CurrentX = 0, CurrentY one line lower.
  virtual void Print() = 0;

  virtual void Cls() = 0;

  // Line from a given start to a given end; the current point is the end.
  void Line(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Colour> colour = {});
  // From a given start by an offset.
  void LineStep(Twips x1, Twips y1, Twips dx, Twips dy, std::optional<Colour> colour = {});
  // From the current point to a given end.
  void LineTo(Twips x2, Twips y2, std::optional<Colour> colour = {});
  // From the current point by an offset.
  void LineToStep(Twips dx, Twips dy, std::optional<Colour> colour = {});

  // Arc of centre (x, y) from angle start to end, in radians counterclockwise
  // from 3 o'clock as seen on screen; the whole circle without angles. The
  // current point is then the centre.
  virtual void Circle(Twips x, Twips y, Twips radius, std::optional<Colour> colour = {},
                      std::optional<float> start = {}, std::optional<float> end = {}) = 0;

  // What a screen reader reads of the surface: the text the renderers set.
  virtual QString spokenText() const = 0;
  virtual void setSpokenText(const QString& text) = 0;

 protected:
  // Draws one line in a colour; the current point then is its end.
  virtual void drawLine(Twips x1, Twips y1, Twips x2, Twips y2, Colour colour) = 0;

  Colour foreColor_ = 0;
  Colour fillColor_ = 0;
  int drawWidth_ = 1;
  bool autoRedraw_ = false;
  Font font_;
  Twips currentX_ = 0, currentY_ = 0;
};

}  // namespace lv
