#include "player/thumbnail.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "component/qt_painter.h"
#include "component/session.h"
#include "platform/geometry_component.h"
#include "platform/types.h"
#include "player/check.h"
#include "player/figure_file.h"

namespace lv::player {

namespace {

// The figure is laid out as in a player window of the preview's width, but
// never narrower than 240 pixels nor wider than 480, then scaled to the
// preview: a small preview keeps lines and names that show, a large one the
// proportions of a small window rather than thin lines on a wide field.
double layoutWidth(int size) { return std::clamp(size, 240, 480); }

geometry::Rgb background() {
  const Colour c = ComponentSettings{}.backcolor;
  return {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
          static_cast<std::uint8_t>(blueOf(c))};
}

}  // namespace

QImage thumbnailImage(const QString& text, int size) {
  if (size < 1 || size > kLargestThumbnail) return {};
  auto figure = geometry::Figure::read(text);
  if (!figure) return {};
  const component::Session session(std::move(*figure), background());
  QImage image(size, std::max(1, static_cast<int>(std::lround(size * 2.0 / 3.0))), QImage::Format_RGB32);
  // Scaled by the painter, not by the image's density: a density below one
  // is taken as one.
  const double scale = size / layoutWidth(size);
  {
    QPainter qp(&image);
    qp.scale(scale, scale);
    const QRectF area(0, 0, image.width() / scale, image.height() / scale);
    component::paintFigure(qp, area, session.figure(), session.world(), session.background());
  }
  return image;
}

bool writeThumbnail(const QString& figurePath, const QString& imagePath, int size, QStringList* errors) {
  FileError fe;
  const auto text = readFigureFile(figurePath, &fe);
  if (!text) {
    *errors << errorLine(figurePath, fe.line, fe.column, fe.message);
    return false;
  }
  const CheckReport report = checkFigureText(figurePath, *text);
  if (!report.ok) {
    *errors << report.errors;
    return false;
  }
  const QImage image = thumbnailImage(*text, size);
  // Written beside the image's place and put there whole: a file manager
  // never reads half an image.
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
      !writeFileWhole(imagePath, png)) {
    *errors << errorLine(imagePath, 0, 0, QStringLiteral("image impossible à écrire"));
    return false;
  }
  return true;
}

}  // namespace lv::player
