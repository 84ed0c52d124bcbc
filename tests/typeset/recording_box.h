// A picture box that records what it draws, in twips, for the typesetting
// tests: every printed piece of text, line, arc and clearing, in order.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"

namespace lv::test {

struct Trace {
  enum Kind { Texte, Trait, Arc, Effacement } kind;
  explicit Trace(Kind k) : kind(k) {}
  float x = 0, y = 0, x2 = 0, y2 = 0;  // a line from (x, y) to (x2, y2); an arc's centre
  QString text;
  Police font;
  Couleur colour = 0;
  float radius = 0, start = 0, end = 0;
};

class Enregistreur : public DrawObserver {
 public:
  std::vector<Trace> traces;
  void printed(Twips x, Twips y, const QString& text, const Police& font, Couleur colour) override {
    Trace t(Trace::Texte);
    t.x = x, t.y = y, t.text = text, t.font = font, t.colour = colour;
    traces.push_back(t);
  }
  void line(Twips x1, Twips y1, Twips x2, Twips y2, Couleur colour, int) override {
    Trace t(Trace::Trait);
    t.x = x1, t.y = y1, t.x2 = x2, t.y2 = y2, t.colour = colour;
    traces.push_back(t);
  }
  void circle(Twips x, Twips y, Twips radius, Couleur colour, float start, float end) override {
    Trace t(Trace::Arc);
    t.x = x, t.y = y, t.radius = radius, t.colour = colour, t.start = start, t.end = end;
    traces.push_back(t);
  }
  void cleared() override { traces.push_back(Trace(Trace::Effacement)); }

  std::vector<Trace> of(Trace::Kind k) const {
    std::vector<Trace> r;
    for (const auto& t : traces)
      if (t.kind == k) r.push_back(t);
    return r;
  }
  // The printed text, joined.
  QString texte() const {
    QString s;
    for (const auto& t : traces)
      if (t.kind == Trace::Texte) s += t.text;
    return s;
  }
};

// A borderless box of the given width in the window's face and colour, its
// drawing recorded.
struct BoiteEnregistree {
  Form form;
  PictureBox box{form};
  Enregistreur rec;

  explicit BoiteEnregistree(float largeur = 6000, double taille = 9.75) {
    box.setBorderStyle(0);
    box.setBackColor(RGB(229, 229, 229));
    box.setForeColor(RGB(0, 0, 128));
    box.setFontName(QStringLiteral("Comic Sans MS"));
    box.setFontSize(taille);
    box.Move(0, 0, largeur, 4000);
    box.setObserver(&rec);
  }
  ~BoiteEnregistree() { box.setObserver(nullptr); }
  void largeur(float w) { box.Move(0, 0, w, 4000); }
  float tw(const QString& s) const { return box.TextWidth(s); }
  float th(const QString& s) const { return box.TextHeight(s); }
};

}  // namespace lv::test
