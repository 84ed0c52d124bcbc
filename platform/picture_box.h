// A picture box: the drawing surface of a form, with a text cursor (CurrentX, CurrentY)
// that Print and Line move, a current font and colour, text measuring, lines
// and arcs, and a persistent image (AutoRedraw) that repaints restore.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/control.h"
#include "platform/drawing_surface.h"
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

class PictureBox : public Control, public DrawingSurface {
 public:
  explicit PictureBox(Form& parent);
  ~PictureBox() override;

  // 0 none, 1 a sunken border two pixels wide inside the box.
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  Twips ScaleWidth() const override;
  Twips ScaleHeight() const override;

  Colour BackColor() const { return backColor_; }
  void setBackColor(Colour c);
  Twips TextWidth(const QString& s) const override;
  Twips TextHeight(const QString& s) const override;
  void Print(const QString& s) override;
  void Print() override;
  void Cls() override;
  void Circle(Twips x, Twips y, Twips radius, std::optional<Colour> colour = {}, std::optional<float> start = {},
              std::optional<float> end = {}) override;

  void Refresh();

  // What a screen reader reads of the box: the text the renderers set, read
  // aloud, its blanks tidied (Cls forgets it). A change is announced once,
  // when the event loop next turns, if the text then differs from the one
  // last announced; so a rewrite in three parts makes one announcement.
  // While a screen reader is active, a box with a text takes the focus from
  // Tab, so that the reader can be brought to it.
  QString spokenText() const override { return spokenText_; }
  void setSpokenText(const QString& text) override;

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
  // The images, grown first to the box's size if it outgrew them.
  Surface& surface() const;
  void fitImages() const;
  // What is drawn without AutoRedraw goes into.
  QImage& overlay() const;
  void announce();
  void updateFocusPolicy();
  void drawLine(Twips x1, Twips y1, Twips x2, Twips y2, Colour colour) override;

  std::unique_ptr<Surface> surface_;
  DrawObserver* observer_ = nullptr;
  int borderStyle_ = 1;
  Colour backColor_ = RGB(236, 233, 216);
  QString spokenText_, announcedText_;
  bool announcing_ = false;
};

}  // namespace lv
