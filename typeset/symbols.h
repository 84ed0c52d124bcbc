// The drawn symbols of the markup, each at the text cursor of a picture box
// and in its current font: strokes with Line, arcs with Circle. A symbol
// leaves the box's font as it found it; only the codes change font and
// colour.
//
// Lengths are twips in single precision; the factors are double constants
// and each result is rounded to single precision where it goes into the
// cursor, the font size or a drawing call.
#pragma once

#include <QString>

#include "platform/drawing_surface.h"
#include "platform/types.h"

namespace lv::symbols {

inline constexpr Colour kDarkBlue = RGB(0, 0, 128);
inline constexpr Colour kBlue = RGB(0, 0, 255);
inline constexpr Colour kRed = RGB(255, 0, 0);
inline constexpr Colour kGreen = RGB(0, 255, 0);
inline constexpr Colour kLightGrey = RGB(192, 192, 192);

inline constexpr float kArcStart = 0.5235f;  // 30 degrees
inline constexpr float kArcEnd = 2.618f;     // 150 degrees

// What a renderer took when it started: the line height h = TextHeight("|")
// and the base font size F0.
struct Measures {
  float h = 0;
  float F0 = 0;
};

// ">" drawn as two strokes, and with orEqual the bar of ">=" under them.
void greater(DrawingSurface& B, const Measures& m, bool orEqual);
// n printed smaller and lower, from the line top ySave.
void subscript(DrawingSurface& B, const Measures& m, float ySave, const QString& n);
// "," before a digit, "." otherwise.
void point(DrawingSurface& B, const QString& n);
void degree(DrawingSurface& B);
// "//" as two slashes pulled together, with a space's gap on each side.
void parallel(DrawingSurface& B);
// An upside-down V over n, on a grey copy one pixel to each side; the
// cursor stays, so that n is printed under it next.
void hat(DrawingSurface& B, const Measures& m, const QString& n);
// The upper arc from 30 to 150 degrees over n; the cursor stays.
void arc(DrawingSurface& B, const QString& n);
// "=" printed twice, overlapping, with a gap before and after.
void longEquals(DrawingSurface& B);
// name printed with an arrow along the top of the line over it.
void vector(DrawingSurface& B, const Measures& m, const QString& name);
// The effect of a "$" code on the box's font and colour; letter is already
// upper-cased. Unknown letters do nothing.
void code(DrawingSurface& B, const QString& letter);

}  // namespace lv::symbols
