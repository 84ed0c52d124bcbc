// A picture box that records what it draws, in twips, for the typesetting
// tests: every printed piece of text, line, arc and clearing, in order.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"

namespace lv::test {

struct Drawing {
  enum Kind { Text, Stroke, Arc, Clearing } kind;
  explicit Drawing(Kind k) : kind(k) {}
  float x = 0, y = 0, x2 = 0, y2 = 0;  // a line from (x, y) to (x2, y2); an arc's centre
  QString text;
  Font font;
  Colour colour = 0;
  float radius = 0, start = 0, end = 0;
};

class CallRecorder : public DrawObserver {
 public:
  std::vector<Drawing> drawings;
  void printed(Twips x, Twips y, const QString& text, const Font& font, Colour colour) override {
    Drawing t(Drawing::Text);
    t.x = x, t.y = y, t.text = text, t.font = font, t.colour = colour;
    drawings.push_back(t);
  }
  void line(Twips x1, Twips y1, Twips x2, Twips y2, Colour colour, int) override {
    Drawing t(Drawing::Stroke);
    t.x = x1, t.y = y1, t.x2 = x2, t.y2 = y2, t.colour = colour;
    drawings.push_back(t);
  }
  void circle(Twips x, Twips y, Twips radius, Colour colour, float start, float end) override {
    Drawing t(Drawing::Arc);
    t.x = x, t.y = y, t.radius = radius, t.colour = colour, t.start = start, t.end = end;
    drawings.push_back(t);
  }
  void cleared() override { drawings.push_back(Drawing(Drawing::Clearing)); }

  std::vector<Drawing> of(Drawing::Kind k) const {
    std::vector<Drawing> r;
    for (const auto& t : drawings)
      if (t.kind == k) r.push_back(t);
    return r;
  }
  // The printed text, joined.
  QString text() const {
    QString s;
    for (const auto& t : drawings)
      if (t.kind == Drawing::Text) s += t.text;
    return s;
  }
};

// A borderless box of the given width in the window's face and colour, its
// drawing recorded.
struct RecordedBox {
  Form form;
  PictureBox box{form};
  CallRecorder rec;

  explicit RecordedBox(float width = 6000, double points = 9.75) {
    box.setBorderStyle(0);
    box.setBackColor(RGB(229, 229, 229));
    box.setForeColor(RGB(0, 0, 128));
    box.setFontName(QStringLiteral("Comic Sans MS"));
    box.setFontSize(points);
    box.Move(0, 0, width, 4000);
    box.setObserver(&rec);
  }
  ~RecordedBox() { box.setObserver(nullptr); }
  void width(float w) { box.Move(0, 0, w, 4000); }
  float tw(const QString& s) const { return box.TextWidth(s); }
  float th(const QString& s) const { return box.TextHeight(s); }
};

}  // namespace lv::test
