// The figure as a picture for a worksheet or the board's printer: a PNG
// image, an SVG drawing, a printed page, the clipboard. Each is drawn by the
// same painter as the screen, in the view the user sees, with everything
// repainted (never the screen's damaged parts): the picture is what is on
// screen, at any resolution, but on white (an opaque white, the PNG too)
// in place of the screen's background.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace lv::component {

class Session;

// The size of the longest side of an exported image, in pixels: large
// enough for a printed page, small enough to encode at once.
inline constexpr int kLargestImageSide = 4096;

// How many image pixels a pixel of the screen gets: twice as many, or the
// screen's own density if higher, within kLargestImageSide.
double imageScale(QSizeF size, double devicePixelRatio);

// The figure as shown in an area of `size` (device-independent pixels),
// drawn at `scale` image pixels to each; its resolution says so, so that a
// word processor places it at the size it had on screen.
QImage figureImage(const Session& session, QSizeF size, double scale);

// The same as an SVG drawing: polygons, lines and marks as shapes, names and
// messages as text.
QByteArray figureSvg(const Session& session, QSizeF size);

// Prints the figure on the printer's page, as large as the page allows, in
// vector form. Returns whether the printer took the page.
bool printFigure(const Session& session, QSizeF size, QPrinter& printer);

// Writes the figure into `path`, as SVG when the name ends in ".svg" and as
// PNG otherwise, whole or not at all. On failure returns false and says why.
bool saveFigure(const Session& session, QSizeF size, double devicePixelRatio, const QString& path, QString* error);

// Puts the figure on the clipboard as an image and as SVG.
void copyFigure(const Session& session, QSizeF size, double devicePixelRatio);

}  // namespace lv::component
