#include "platform/picture_box.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "platform/form.h"
#include "platform/qt_colour.h"

namespace lv {

namespace {
constexpr int kBorderPixels = 2;
}

// The box's images: the persistent one, and what was drawn without
// AutoRedraw, both at the device pixel ratio of the screen the box is on.
struct PictureBox::Surface {
  QImage persistent;
  QImage overlay;
  double dpr = 1.0;
  // Metrics of the last font measured: the renderers measure character by
  // character in one font.
  mutable Police metricsFont;
  mutable std::optional<QFontMetricsF> metrics;

  const QFontMetricsF& metricsFor(const Police& f) const {
    if (!metrics || metricsFont.name != f.name || metricsFont.pixels != f.pixels ||
        metricsFont.bold != f.bold || metricsFont.italic != f.italic ||
        metricsFont.underline != f.underline) {
      metricsFont = f;
      metrics.emplace(f.qfont());
    }
    return *metrics;
  }
};

class PictureWidget final : public QWidget {
 public:
  explicit PictureWidget(PictureBox& box) : box_(box) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    box_.geometryChanged();  // follows a change of device pixel ratio
    QPainter p(this);
    p.fillRect(rect(), toQColor(box_.backColor_));
    const int b = box_.borderStyle_ == 1 ? kBorderPixels : 0;
    auto& s = box_.surface();
    p.drawImage(QPointF(b, b), s.persistent);
    p.drawImage(QPointF(b, b), s.overlay);
    if (b) {
      // A sunken border: dark above and left, light below and right.
      const QRect r = rect();
      p.setPen(QColor(128, 128, 128));
      p.drawLine(r.left(), r.top(), r.right(), r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom());
      p.setPen(QColor(64, 64, 64));
      p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
      p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
      p.setPen(QColor(255, 255, 255));
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top(), r.right(), r.bottom());
      p.setPen(QColor(212, 208, 200));
      p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
      p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
  }

 private:
  PictureBox& box_;
};

PictureBox::PictureBox(Form& parent)
    : Control(parent, new PictureWidget(*this)),
      surface_(std::make_unique<Surface>()) {
  geometryChanged();
}

PictureBox::~PictureBox() = default;

void PictureBox::setBorderStyle(int style) {
  borderStyle_ = style == 0 ? 0 : 1;
  geometryChanged();
  widget()->update();
}

Twips PictureBox::ScaleWidth() const {
  const Twips w = Width() - (borderStyle_ ? 2 * kBorderPixels * kTwipsPerPixel : 0.0f);
  return w < 0 ? 0 : w;
}

Twips PictureBox::ScaleHeight() const {
  const Twips h = Height() - (borderStyle_ ? 2 * kBorderPixels * kTwipsPerPixel : 0.0f);
  return h < 0 ? 0 : h;
}

void PictureBox::setBackColor(Couleur c) {
  backColor_ = c;
  // A new background colour erases everything, the persistent image too.
  surface().persistent.fill(toQColor(c));
  surface().overlay.fill(Qt::transparent);
  currentX_ = currentY_ = 0;
  widget()->update();
}

void PictureBox::geometryChanged() {
  if (!surface_) return;
  auto& s = *surface_;
  const double dpr = widget() ? widget()->devicePixelRatioF() : 1.0;
  const int w = static_cast<int>(std::ceil(ScaleWidth() / kTwipsPerPixel * dpr));
  const int h = static_cast<int>(std::ceil(ScaleHeight() / kTwipsPerPixel * dpr));
  if (!s.persistent.isNull() && s.dpr == dpr && s.persistent.width() >= w &&
      s.persistent.height() >= h)
    return;
  auto grow = [&](QImage& img, bool opaque) {
    QImage next(std::max(w, img.isNull() ? 0 : static_cast<int>(img.width() * dpr / s.dpr)) + 0,
                std::max(h, img.isNull() ? 0 : static_cast<int>(img.height() * dpr / s.dpr)),
                QImage::Format_ARGB32_Premultiplied);
    if (next.isNull()) next = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    next.fill(opaque ? toQColor(backColor_) : QColor(Qt::transparent));
    next.setDevicePixelRatio(dpr);
    if (!img.isNull()) {
      QPainter p(&next);
      p.drawImage(QPointF(0, 0), img);
    }
    img = next;
  };
  grow(s.persistent, true);
  grow(s.overlay, false);
  s.dpr = dpr;
}

Twips PictureBox::TextWidth(const QString& s) const {
  const auto& fm = surface_->metricsFor(font_);
  double widest = 0;
  for (const auto& part : QStringView(s).split(u'\r'))
    widest = std::max(widest, fm.horizontalAdvance(part.toString()));
  return static_cast<Twips>(widest * kTwipsPerPixel);
}

Twips PictureBox::TextHeight(const QString& s) const {
  const auto& fm = surface_->metricsFor(font_);
  const auto lines = s.count(u'\r') + 1;
  return static_cast<Twips>(fm.height() * lines * kTwipsPerPixel);
}

void PictureBox::Print(const QString& s) {
  auto& surf = surface();
  QImage& target = autoRedraw_ ? surf.persistent : surf.overlay;
  const QFont qf = font_.qfont();
  const auto& fm = surf.metricsFor(font_);
  const Twips lineHeight = static_cast<Twips>(fm.height() * kTwipsPerPixel);
  QPainter p;
  bool painting = false;
  qsizetype start = 0;
  for (;;) {
    const qsizetype cr = s.indexOf(u'\r', start);
    const QString part = s.mid(start, cr < 0 ? -1 : cr - start);
    if (!part.isEmpty()) {
      if (!painting) {
        p.begin(&target);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(qf);
        p.setPen(toQColor(foreColor_));
        painting = true;
      }
      p.drawText(QPointF(currentX_ / kTwipsPerPixel, currentY_ / kTwipsPerPixel + fm.ascent()), part);
      if (observer_) observer_->printed(currentX_, currentY_, part, font_, foreColor_);
      currentX_ = static_cast<Twips>(currentX_ + static_cast<Twips>(fm.horizontalAdvance(part) * kTwipsPerPixel));
    }
    if (cr < 0) break;
    currentX_ = 0;
    currentY_ = currentY_ + lineHeight;
    start = cr + 1;
  }
  if (painting) p.end();
  widget()->update();
}

void PictureBox::Print() {
  const auto& fm = surface().metricsFor(font_);
  currentX_ = 0;
  currentY_ = currentY_ + static_cast<Twips>(fm.height() * kTwipsPerPixel);
}

void PictureBox::Cls() {
  auto& s = surface();
  if (autoRedraw_) s.persistent.fill(toQColor(backColor_));
  s.overlay.fill(Qt::transparent);
  currentX_ = currentY_ = 0;
  if (observer_) observer_->cleared();
  widget()->update();
}

void PictureBox::drawLine(Twips x1, Twips y1, Twips x2, Twips y2, Couleur colour) {
  auto& s = surface();
  QImage& target = autoRedraw_ ? s.persistent : s.overlay;
  QPainter p(&target);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(toQColor(colour));
  pen.setWidthF(drawWidth_);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  // An odd width is centred on pixel centres, so that a level or upright
  // line of one pixel stays one sharp pixel wide.
  const double o = (drawWidth_ % 2) ? 0.5 : 0.0;
  const QPointF a(x1 / kTwipsPerPixel + o, y1 / kTwipsPerPixel + o);
  const QPointF b(x2 / kTwipsPerPixel + o, y2 / kTwipsPerPixel + o);
  if (a == b)
    p.drawPoint(a);
  else
    p.drawLine(a, b);
  if (observer_) observer_->line(x1, y1, x2, y2, colour, drawWidth_);
  currentX_ = x2;
  currentY_ = y2;
  widget()->update();
}

void PictureBox::Line(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Couleur> colour) {
  drawLine(x1, y1, x2, y2, colour.value_or(foreColor_));
}

void PictureBox::LineStep(Twips x1, Twips y1, Twips dx, Twips dy, std::optional<Couleur> colour) {
  drawLine(x1, y1, static_cast<Twips>(x1 + dx), static_cast<Twips>(y1 + dy), colour.value_or(foreColor_));
}

void PictureBox::LineTo(Twips x2, Twips y2, std::optional<Couleur> colour) {
  drawLine(currentX_, currentY_, x2, y2, colour.value_or(foreColor_));
}

void PictureBox::LineToStep(Twips dx, Twips dy, std::optional<Couleur> colour) {
  const Twips x1 = currentX_, y1 = currentY_;
  drawLine(x1, y1, static_cast<Twips>(x1 + dx), static_cast<Twips>(y1 + dy), colour.value_or(foreColor_));
}

void PictureBox::Circle(Twips x, Twips y, Twips radius, std::optional<Couleur> colour,
                        std::optional<float> start, std::optional<float> end) {
  const Couleur c = colour.value_or(foreColor_);
  const float a0 = start.value_or(0.0f);
  const float a1 = end.value_or(static_cast<float>(2 * std::numbers::pi));
  auto& s = surface();
  QImage& target = autoRedraw_ ? s.persistent : s.overlay;
  const double r = std::fabs(radius) / kTwipsPerPixel;
  if (r > 0) {
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(toQColor(c));
    pen.setWidthF(drawWidth_);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double o = (drawWidth_ % 2) ? 0.5 : 0.0;
    const QRectF box(x / kTwipsPerPixel + o - r, y / kTwipsPerPixel + o - r, 2 * r, 2 * r);
    double startDeg = std::fabs(a0) * 180.0 / std::numbers::pi;
    double sweep = (std::fabs(a1) - std::fabs(a0)) * 180.0 / std::numbers::pi;
    if (sweep <= 0) sweep += 360.0;  // an arc always runs counterclockwise
    QPainterPath path;
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, sweep);
    p.drawPath(path);
  }
  if (observer_) observer_->circle(x, y, radius, c, a0, a1);
  currentX_ = x;
  currentY_ = y;
  widget()->update();
}

void PictureBox::Refresh() { widget()->repaint(); }

QImage PictureBox::snapshot() const { return widget()->grab().toImage(); }

Couleur PictureBox::persistentPixel(Twips x, Twips y) const {
  const auto& s = surface();
  const int px = static_cast<int>(std::floor(x / kTwipsPerPixel * s.dpr));
  const int py = static_cast<int>(std::floor(y / kTwipsPerPixel * s.dpr));
  if (!s.persistent.valid(px, py)) return 0;
  const QColor q = s.persistent.pixelColor(px, py);
  return RGB(q.red(), q.green(), q.blue());
}

}  // namespace lv
