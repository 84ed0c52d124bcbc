// A picture box: a drawing surface with a text cursor (CurrentX, CurrentY)
// that Print and Line move, a current font and colour, text measuring, lines
// and arcs, and a persistent image (AutoRedraw) that repaints restore.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/control.h"
#include "platform/font.h"

class QImage;

namespace lv {

// Sees every drawing call a box makes, in twips, as it is made: how tests
// check what a renderer draws without looking at pixels.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  // One line of printed text (a Print is split at its carriage returns).
  virtual void printed(Twips x, Twips y, const QString& text, const Font& font, Colour colour) {}
  virtual void line(Twips x1, Twips y1, Twips x2, Twips y2, Colour colour, int width) {}
  virtual void circle(Twips x, Twips y, Twips radius, Colour colour, float start, float end) {}
  virtual void cleared() {}
};

class PictureBox : public Control {
 public:
  explicit PictureBox(Form& parent);
  ~PictureBox() override;

  // 0 none, 1 a sunken border two pixels wide inside the box.
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  Twips ScaleWidth() const;
  Twips ScaleHeight() const;

  Colour BackColor() const { return backColor_; }
  void setBackColor(Colour c);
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
  Twips TextWidth(const QString& s) const;
  Twips TextHeight(const QString& s) const;

  // Print s with no line end: drawn with its top left at the cursor, which
  // then moves right by its width; a carriage return in s ends the line.
  void Print(const QString& s);
  // Print with nothing: CurrentX = 0, CurrentY one line lower.
  void Print();

  void Cls();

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
  void Circle(Twips x, Twips y, Twips radius, std::optional<Colour> colour = {}, std::optional<float> start = {},
              std::optional<float> end = {});

  void Refresh();

  // What a screen reader reads of the box: the text the renderers set, read
  // aloud, its blanks tidied (Cls forgets it). A change is announced once,
  // when the event loop next turns, if the text then differs from the one
  // last announced; so a rewrite in three parts makes one announcement.
  // While a screen reader is active, a box with a text takes the focus from
  // Tab, so that the reader can be brought to it.
  QString spokenText() const { return spokenText_; }
  void setSpokenText(const QString& text);

  void setObserver(DrawObserver* o) { observer_ = o; }

  // What the box shows: its background, the persistent image and what was
  // drawn since without AutoRedraw. At the screen's device pixel ratio.
  QImage snapshot() const;
  // Pixel of the persistent image at a point in twips (tests).
  Colour persistentPixel(Twips x, Twips y) const;

  struct Surface;

 protected:
  void geometryChanged() override;

 private:
  friend class PictureWidget;
  friend class PictureAccessible;
  Surface& surface() const { return *surface_; }
  void announce();
  void updateFocusPolicy();
  void drawLine(Twips x1, Twips y1, Twips x2, Twips y2, Colour colour);

  std::unique_ptr<Surface> surface_;
  DrawObserver* observer_ = nullptr;
  int borderStyle_ = 1;
  Colour backColor_ = RGB(236, 233, 216);
  Colour foreColor_ = 0;
  Colour fillColor_ = 0;
  int drawWidth_ = 1;
  bool autoRedraw_ = false;
  Font font_;
  Twips currentX_ = 0, currentY_ = 0;
  QString spokenText_, announcedText_;
  bool announcing_ = false;
};

}  // namespace lv
