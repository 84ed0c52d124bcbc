// What drawing a figure needs, in the frame's own coordinates: the backend
// maps them to pixels (one for the screen, a recording one in tests).
#pragma once

#include <QString>
#include <span>

#include "geometry/figure.h"

namespace lv::geometry {

class Painter {
 public:
  virtual ~Painter() = default;
  // Announces that the calls up to the next announcement draw the object at
  // this index of the figure. A painter that returns false is not given
  // them: one that repaints a region skips what lies outside it, one that
  // measures takes only the objects it was asked about. An object may be
  // announced more than once (a point's mark, then its name).
  virtual bool object(int index) { return true; }
  // A closed polygon, filled with its colour or drawn as an outline.
  virtual void polygon(std::span<const Vec2> corners, Rgb colour, bool filled, bool thick) = 0;
  virtual void segment(Vec2 a, Vec2 b, Rgb colour, bool thick) = 0;
  // The whole line through a and b, as far as the drawing area goes.
  virtual void line(Vec2 a, Vec2 b, Rgb colour, bool thick) = 0;
  // The two axes of the frame through its origin.
  virtual void axes(Rgb colour) = 0;
  virtual void mark(Vec2 at, Rgb colour, Mark mark) = 0;
  // A point's name beside the point.
  virtual void label(Vec2 at, const QString& text, Rgb colour, NamePlace place) = 0;
  // A message shown in a point's place, where its name would stand: its
  // letters ringed by a halo of the figure's background, so that nothing
  // drawn before it crosses them, while what lies between them shows.
  virtual void message(Vec2 at, const QString& text, Rgb colour, NamePlace place) = 0;
  // Told of every message before any name is written, with the index of
  // its point (not announced: every painter hears of every message): names
  // keep clear of where the messages will go.
  virtual void reserve(int index, Vec2 at, const QString& text, NamePlace place) {}
};

// Draws every object that exists and is drawn: shapes in the order of their
// definitions, then the points over them, then the messages shown over
// everything.
void drawFigure(const Figure& figure, Painter& painter);

}  // namespace lv::geometry
