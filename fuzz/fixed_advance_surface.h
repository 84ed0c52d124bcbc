// A drawing surface for fuzzing the typesetting without a font system or an
// image: every character is 0.6 of the font's pixel size wide and every line
// 1.2 of it high; lines and arcs are only counted and checked to be finite.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/drawing_surface.h"

namespace lv::fuzz {

class FixedAdvanceSurface final : public DrawingSurface {
 public:
  FixedAdvanceSurface(Twips width, Twips height) : width_(width), height_(height) {}

  Twips ScaleWidth() const override { return width_; }
  Twips ScaleHeight() const override { return height_; }

  Twips TextWidth(const QString& s) const override {
    qsizetype widest = 0;
    for (qsizetype start = 0;;) {
      const qsizetype cr = s.indexOf(u'\r', start);
      widest = std::max(widest, (cr < 0 ? s.size() : cr) - start);
      if (cr < 0) break;
      start = cr + 1;
    }
    return static_cast<Twips>(static_cast<float>(widest) * advance());
  }
  Twips TextHeight(const QString& s) const override {
    return static_cast<Twips>(static_cast<float>(s.count(u'\r') + 1) * lineHeight());
  }

  void Print(const QString& s) override {
    ++calls;
    for (qsizetype start = 0;;) {
      const qsizetype cr = s.indexOf(u'\r', start);
      currentX_ = currentX_ + static_cast<float>((cr < 0 ? s.size() : cr) - start) * advance();
      if (cr < 0) break;
      currentX_ = 0;
      currentY_ = currentY_ + lineHeight();
      start = cr + 1;
    }
    check(currentX_, currentY_);
  }
  void Print() override {
    ++calls;
    currentX_ = 0;
    currentY_ = currentY_ + lineHeight();
  }
  void Cls() override {
    ++calls;
    currentX_ = currentY_ = 0;
  }
  void Circle(Twips x, Twips y, Twips radius, std::optional<Colour>, std::optional<float>,
              std::optional<float>) override {
    ++calls;
    check(x, y);
    check(radius, 0);
    currentX_ = x;
    currentY_ = y;
  }

  QString spokenText() const override { return spoken_; }
  void setSpokenText(const QString& text) override { spoken_ = text; }

  // Every drawing call so far, and whether each took finite coordinates.
  std::size_t calls = 0;
  bool finite = true;

 protected:
  void drawLine(Twips x1, Twips y1, Twips x2, Twips y2, Colour) override {
    ++calls;
    check(x1, y1);
    check(x2, y2);
    currentX_ = x2;
    currentY_ = y2;
  }

 private:
  float advance() const { return static_cast<float>(font_.pixels) * 15.0f * 0.6f; }
  float lineHeight() const { return static_cast<float>(font_.pixels) * 15.0f * 1.2f; }
  void check(float x, float y) { finite = finite && std::isfinite(x) && std::isfinite(y); }

  Twips width_, height_;
  QString spoken_;
};

}  // namespace lv::fuzz
