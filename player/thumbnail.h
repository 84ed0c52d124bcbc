// A figure file's preview for a file manager: the figure as the player first
// opens it (three wide by two high, every object at its place), drawn whole
// into a PNG image.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace lv::player {

// The longest side a preview may ask for, in pixels: a file manager's
// largest thumbnails are 1024; beyond 4096 an image is only memory.
inline constexpr int kLargestThumbnail = 4096;

// The preview of a figure text that reads, `size` pixels wide and two
// thirds of that high; a null image for a size out of 1..kLargestThumbnail.
QImage thumbnailImage(const QString& text, int size);

// Reads the figure file safely, draws its preview and writes it into
// `imagePath` as PNG, whole or not at all. A figure that does not read, a
// file that cannot be read or an image that cannot be written leaves no
// image and says why in `errors` (FILE:LINE:COLUMN: message).
bool writeThumbnail(const QString& figurePath, const QString& imagePath, int size, QStringList* errors);

}  // namespace lv::player
