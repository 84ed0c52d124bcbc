#include "component/figure_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "component/qt_painter.h"
#include "component/session.h"

namespace lv::component {

namespace {

constexpr double kScreenDpi = 96;
constexpr double kInchesPerMetre = 1 / 0.0254;

// A worksheet's page: a picture on the window's grey would make a grey
// block on it, and a printer spend ink on it.
constexpr Rgb kPaper{255, 255, 255};

// The whole figure into the area (0, 0, size) of any paint device, on
// white: the path a full repaint of the screen takes.
void paintWhole(QPainter& qp, const Session& session, QSizeF size) {
  paintFigure(qp, QRectF(QPointF(0, 0), size), session.figure(), session.world(), kPaper);
}

bool usable(QSizeF size) { return size.width() >= 1 && size.height() >= 1; }

}  // namespace

double imageScale(QSizeF size, double devicePixelRatio) {
  double scale = std::max(2.0, devicePixelRatio);
  const double longest = std::max(size.width(), size.height());
  if (longest > 0 && longest * scale > kLargestImageSide) scale = kLargestImageSide / longest;
  return scale;
}

QImage figureImage(const Session& session, QSizeF size, double scale) {
  if (!usable(size) || !(scale > 0)) return {};
  QImage image(
      QSize(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale))),
      QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  // Painted at the image's density, as a high-density screen is: the same
  // figure, only sharper.
  image.setDevicePixelRatio(scale);
  {
    QPainter qp(&image);
    paintWhole(qp, session, size);
  }
  image.setDevicePixelRatio(1);
  const int dotsPerMetre = static_cast<int>(std::lround(kScreenDpi * scale * kInchesPerMetre));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

QByteArray figureSvg(const Session& session, QSizeF size) {
  if (!usable(size)) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  svg.setResolution(static_cast<int>(kScreenDpi));
  svg.setTitle(QStringLiteral("Figure"));
  svg.setDescription(QString());
  {
    QPainter qp(&svg);
    paintWhole(qp, session, size);
  }
  return buffer.data();
}

bool printFigure(const Session& session, QSizeF size, QPrinter& printer) {
  if (!usable(size)) return false;
  QPainter qp;
  if (!qp.begin(&printer)) return false;
  // The printable part of the page, in the printer's pixels, from its top
  // left corner: the figure as large as it fits, centred, its proportions
  // kept.
  const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
  const double k = std::min(page.width() / size.width(), page.height() / size.height());
  qp.translate((page.width() - k * size.width()) / 2, (page.height() - k * size.height()) / 2);
  qp.scale(k, k);
  paintWhole(qp, session, size);
  return qp.end();
}

bool saveFigure(const Session& session, QSizeF size, double devicePixelRatio, const QString& path, QString* error) {
  auto failed = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (!usable(size)) return failed(QStringLiteral("La figure n'a pas de taille."));
  const bool svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
  if (svg) {
    const QByteArray data = figureSvg(session, size);
    if (data.isEmpty() || file.write(data) != data.size()) {
      file.cancelWriting();
      return failed(file.errorString());
    }
  } else if (!figureImage(session, size, imageScale(size, devicePixelRatio)).save(&file, "PNG")) {
    file.cancelWriting();
    return failed(file.errorString());
  }
  // Renamed into place only now: an error above leaves no half-written file.
  if (!file.commit()) return failed(file.errorString());
  return true;
}

void copyFigure(const Session& session, QSizeF size, double devicePixelRatio) {
  if (!usable(size)) return;
  auto* data = new QMimeData;
  data->setImageData(figureImage(session, size, imageScale(size, devicePixelRatio)));
  data->setData(QStringLiteral("image/svg+xml"), figureSvg(session, size));
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace lv::component
