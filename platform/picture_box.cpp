#include "platform/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/accessible_text.h"
#include "platform/form.h"
#include "platform/glyph_runs.h"
#include "platform/qt_colour.h"
#include "platform/screen_reader.h"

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
  // The box's size changed since the images were fitted to it: they grow,
  // if they must, when next drawn into or shown. A layout writes a box's
  // height, width and place one after the other; the images grow once, to
  // the size it ends with, and never shrink.
  bool stale = true;
  // Fonts lately used, each with its QFont (which keeps its resolved font
  // engine), its metrics and the widths it has measured: the renderers
  // measure and print character by character in two or three fonts, and
  // lay the same texts out again at every resize.
  struct FontCache {
    Font font;
    QFont qfont;
    QFontMetricsF metrics{QFont()};
    QHash<QString, qreal> advances;
    qsizetype advanceChars = 0;  // characters held in advances' keys

    qreal advance(const QString& s) {
      if (s.isEmpty()) return 0;
      if (auto it = advances.constFind(s); it != advances.constEnd()) return *it;
      const qreal w = metrics.horizontalAdvance(s);
      if (advanceChars + s.size() > kMaxAdvanceChars) {
        advances.clear();
        advanceChars = 0;
      }
      advances.insert(s, w);
      advanceChars += s.size();
      return w;
    }

    // The shaped glyphs of s, their positions from the baseline at x = 0,
    // for a text of plain left-to-right characters (what drawText of s
    // draws, without shaping it again); null for any other text, which is
    // drawn by drawText, as is underlined text (whose line drawText joins
    // from one print to the next a little differently).
    const QList<QGlyphRun>* glyphs(const QString& s) {
      if (font.underline) return nullptr;
      if (auto it = runs.constFind(s); it != runs.constEnd()) return &*it;
      auto laidOut = plainGlyphRuns(s, qfont);
      if (!laidOut) return nullptr;
      if (runChars + s.size() > kMaxAdvanceChars) {
        runs.clear();
        runChars = 0;
      }
      runChars += s.size();
      return &*runs.insert(s, std::move(*laidOut));
    }
    QHash<QString, QList<QGlyphRun>> runs;
    qsizetype runChars = 0;
  };
  static constexpr qsizetype kMaxAdvanceChars = 1 << 16;
  static constexpr int kFonts = 4;
  mutable std::array<std::unique_ptr<FontCache>, kFonts> fonts;  // most recent first

  static bool same(const Font& a, const Font& b) {
    return a.pixels == b.pixels && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.name == b.name;
  }

  FontCache& cacheFor(const Font& f) const {
    if (fonts[0] && same(fonts[0]->font, f)) return *fonts[0];
    int k = 1;
    while (k < kFonts && !(fonts[k] && same(fonts[k]->font, f))) ++k;
    if (k == kFonts) {
      k = kFonts - 1;
      fonts[k] = std::make_unique<FontCache>();
      fonts[k]->font = f;
      fonts[k]->qfont = f.qfont();
      fonts[k]->metrics = QFontMetricsF(fonts[k]->qfont);
    }
    std::rotate(fonts.begin(), fonts.begin() + k, fonts.begin() + k + 1);
    return *fonts[0];
  }

  const QFontMetricsF& metricsFor(const Font& f) const { return cacheFor(f).metrics; }

  // One painter stays open on the image last drawn into, so that a text
  // printed character by character does not set a painter up for each one.
  // It is closed before anything else reads, fills or replaces an image.
  QPainter painter;
  QImage* paintingOn = nullptr;
  std::optional<Font> painterFont;

  QPainter& painterOn(QImage& target) {
    if (paintingOn != &target) {
      endPainting();
      painter.begin(&target);
      painter.setRenderHint(QPainter::TextAntialiasing);
      painter.setRenderHint(QPainter::Antialiasing);
      paintingOn = &target;
    }
    return painter;
  }
  void setPainterFont(const FontCache& fc) {
    if (painterFont && same(*painterFont, fc.font)) return;
    painter.setFont(fc.qfont);
    painterFont = fc.font;
  }
  void endPainting() {
    if (!paintingOn) return;
    painter.end();
    paintingOn = nullptr;
    painterFont.reset();
  }
  ~Surface() { endPainting(); }
};

class PictureWidget final : public QWidget {
 public:
  explicit PictureWidget(PictureBox& box) : box_(box) {
    // No Tab stop unless a screen reader is active (updateFocusPolicy);
    // SetFocus still gives it the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    all().push_back(this);
  }
  ~PictureWidget() override { std::erase(all(), this); }

  PictureBox& box() const { return box_; }
  void refreshFocusPolicy() { box_.updateFocusPolicy(); }

  // The event that announces a new text once the event loop turns.
  static QEvent::Type announceEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  static std::vector<PictureWidget*>& all() {
    static std::vector<PictureWidget*> widgets;
    return widgets;
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == announceEvent()) {
      box_.announce();
      return true;
    }
    return QWidget::event(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    tabbedTo_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    update();
    QWidget::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    update();
    QWidget::focusOutEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    box_.geometryChanged();  // follows a change of device pixel ratio
    auto& s = box_.surface();
    s.endPainting();
    QPainter p(this);
    p.fillRect(rect(), toQColor(box_.backColor_));
    const int b = box_.borderStyle_ == 1 ? kBorderPixels : 0;
    p.drawImage(QPointF(b, b), s.persistent);
    if (!s.overlay.isNull()) p.drawImage(QPointF(b, b), s.overlay);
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
    // A box that a screen reader's user has tabbed to shows it; the focus
    // the program gives a box (the logo's, after each button) draws nothing.
    if (hasFocus() && tabbedTo_ && screenReaderActive() && width() > 6 && height() > 6) {
      QPen focus(QColor(0, 0, 0));
      focus.setStyle(Qt::DotLine);
      p.setPen(focus);
      p.drawRect(rect().adjusted(b + 1, b + 1, -b - 2, -b - 2));
    }
  }

 private:
  PictureBox& box_;
  bool tabbedTo_ = false;  // the focus came by Tab or Shift+Tab
};

// What a screen reader finds in a picture box: a paragraph with its text
// when the box shows one (the construction and observation boxes), else a
// picture (the logo); named by the label that names it, in French.
class PictureAccessible final : public QAccessibleWidget {
 public:
  explicit PictureAccessible(PictureWidget* w) : QAccessibleWidget(w, QAccessible::Paragraph), text_(*this) {}

  QAccessible::Role role() const override {
    return box().spokenText().isEmpty() ? QAccessible::Graphic : QAccessible::Paragraph;
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return widget()->accessibleName().trimmed();
      case QAccessible::Description:
        return widget()->accessibleDescription().trimmed();
      default:
        return QAccessibleWidget::text(t);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = role() == QAccessible::Paragraph;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && role() == QAccessible::Paragraph)
      return static_cast<QAccessibleTextInterface*>(&text_);
    return QAccessibleWidget::interface_cast(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto rels = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Label) && box().labelledBy())
      if (auto* label = QAccessible::queryAccessibleInterface(box().labelledBy()->widget()))
        rels.append({label, QAccessible::Label});
    return rels;
  }

 private:
  PictureBox& box() const { return static_cast<PictureWidget*>(widget())->box(); }

  class Text final : public ReadOnlyText {
   public:
    explicit Text(const PictureAccessible& a) : a_(a) {}
    QString readText() const override { return a_.box().spokenText().trimmed(); }
    QRect textRect() const override { return a_.rect(); }

   private:
    const PictureAccessible& a_;
  };
  Text text_;
};

namespace {

QAccessibleInterface* pictureFactory(const QString&, QObject* o) {
  if (auto* w = dynamic_cast<PictureWidget*>(o)) return new PictureAccessible(w);
  return nullptr;
}

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(pictureFactory);
    // Boxes with a text become Tab stops while a screen reader is active,
    // and stop being ones when it goes.
    whenScreenReaderChanges([] {
      for (PictureWidget* w : PictureWidget::all()) w->refreshFocusPolicy();
    });
    return true;
  }();
  (void)installed;
}

}  // namespace

PictureBox::PictureBox(Form& parent)
    : Control(parent, new PictureWidget(*this)), surface_(std::make_unique<Surface>()) {
  installAccessibility();
  geometryChanged();
}

void PictureBox::setSpokenText(const QString& text) {
  spokenText_ = text;
  updateFocusPolicy();
  if (announcing_) return;
  announcing_ = true;
  QCoreApplication::postEvent(widget(), new QEvent(PictureWidget::announceEvent()));
}

void PictureBox::announce() {
  announcing_ = false;
  const QString now = spokenText_.trimmed();
  if (now == announcedText_) return;
  QAccessibleTextUpdateEvent e(widget(), 0, announcedText_, now);
  announcedText_ = now;
  QAccessible::updateAccessibility(&e);
}

void PictureBox::updateFocusPolicy() {
  const bool stop = screenReaderActive() && !spokenText_.trimmed().isEmpty();
  widget()->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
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

void PictureBox::setBackColor(Colour c) {
  backColor_ = c;
  // A new background colour erases everything, the persistent image too.
  surface().endPainting();
  surface().persistent.fill(toQColor(c));
  if (!surface().overlay.isNull()) surface().overlay.fill(Qt::transparent);
  currentX_ = currentY_ = 0;
  widget()->update();
}

void PictureBox::geometryChanged() {
  if (surface_) surface_->stale = true;
}

QImage& PictureBox::overlay() const {
  auto& s = surface();
  // Made the first time something is drawn without AutoRedraw: most boxes
  // never are, and need not carry a second image.
  if (s.overlay.isNull()) {
    s.endPainting();
    s.overlay = QImage(s.persistent.size(), QImage::Format_ARGB32_Premultiplied);
    s.overlay.fill(Qt::transparent);
    s.overlay.setDevicePixelRatio(s.dpr);
  }
  return s.overlay;
}

PictureBox::Surface& PictureBox::surface() const {
  if (surface_->stale) fitImages();
  return *surface_;
}

void PictureBox::fitImages() const {
  auto& s = *surface_;
  s.stale = false;
  const double dpr = widget() ? widget()->devicePixelRatioF() : 1.0;
  const int w = static_cast<int>(std::ceil(ScaleWidth() / kTwipsPerPixel * dpr));
  const int h = static_cast<int>(std::ceil(ScaleHeight() / kTwipsPerPixel * dpr));
  if (!s.persistent.isNull() && s.dpr == dpr && s.persistent.width() >= w && s.persistent.height() >= h) return;
  s.endPainting();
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
  if (!s.overlay.isNull()) grow(s.overlay, false);
  s.dpr = dpr;
}

Twips PictureBox::TextWidth(const QString& s) const {
  auto& fc = surface_->cacheFor(font_);
  if (!s.contains(u'\r')) return static_cast<Twips>(fc.advance(s) * kTwipsPerPixel);
  qreal widest = 0;
  qsizetype start = 0;
  for (;;) {
    const qsizetype cr = s.indexOf(u'\r', start);
    widest = std::max(widest, fc.advance(s.mid(start, cr < 0 ? -1 : cr - start)));
    if (cr < 0) break;
    start = cr + 1;
  }
  return static_cast<Twips>(widest * kTwipsPerPixel);
}

Twips PictureBox::TextHeight(const QString& s) const {
  const auto& fm = surface_->metricsFor(font_);
  const auto lines = s.count(u'\r') + 1;
  return static_cast<Twips>(fm.height() * lines * kTwipsPerPixel);
}

void PictureBox::Print(const QString& s) {
  auto& surf = surface();
  QImage& target = autoRedraw_ ? surf.persistent : overlay();
  auto& fc = surf.cacheFor(font_);
  const auto& fm = fc.metrics;
  const Twips lineHeight = static_cast<Twips>(fm.height() * kTwipsPerPixel);
  bool painting = false;
  qsizetype start = 0;
  for (;;) {
    const qsizetype cr = s.indexOf(u'\r', start);
    const QString part = s.mid(start, cr < 0 ? -1 : cr - start);
    if (!part.isEmpty()) {
      if (!painting) {
        surf.painterOn(target).setPen(toQColor(foreColor_));
        surf.setPainterFont(fc);
        painting = true;
      }
      QPainter& p = surf.painter;
      const QPointF baseline(currentX_ / kTwipsPerPixel, currentY_ / kTwipsPerPixel + fm.ascent());
      if (const auto* runs = fc.glyphs(part))
        for (const QGlyphRun& run : *runs) p.drawGlyphRun(baseline, run);
      else
        p.drawText(baseline, part);
      if (observer_) observer_->printed(currentX_, currentY_, part, font_, foreColor_);
      currentX_ = static_cast<Twips>(currentX_ + static_cast<Twips>(fc.advance(part) * kTwipsPerPixel));
    }
    if (cr < 0) break;
    currentX_ = 0;
    currentY_ = currentY_ + lineHeight;
    start = cr + 1;
  }
  widget()->update();
}

void PictureBox::Print() {
  const auto& fm = surface().metricsFor(font_);
  currentX_ = 0;
  currentY_ = currentY_ + static_cast<Twips>(fm.height() * kTwipsPerPixel);
}

void PictureBox::Cls() {
  auto& s = surface();
  s.endPainting();
  if (autoRedraw_) s.persistent.fill(toQColor(backColor_));
  if (!s.overlay.isNull()) s.overlay.fill(Qt::transparent);
  currentX_ = currentY_ = 0;
  if (!spokenText_.isEmpty()) setSpokenText(QString());
  if (observer_) observer_->cleared();
  widget()->update();
}

void PictureBox::drawLine(Twips x1, Twips y1, Twips x2, Twips y2, Colour colour) {
  auto& s = surface();
  QImage& target = autoRedraw_ ? s.persistent : overlay();
  QPainter& p = s.painterOn(target);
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

void PictureBox::Circle(Twips x, Twips y, Twips radius, std::optional<Colour> colour, std::optional<float> start,
                        std::optional<float> end) {
  const Colour c = colour.value_or(foreColor_);
  const float a0 = start.value_or(0.0f);
  const float a1 = end.value_or(static_cast<float>(2 * std::numbers::pi));
  auto& s = surface();
  QImage& target = autoRedraw_ ? s.persistent : overlay();
  const double r = std::fabs(radius) / kTwipsPerPixel;
  if (r > 0) {
    QPainter& p = s.painterOn(target);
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

QImage PictureBox::snapshot() const {
  surface().endPainting();
  return widget()->grab().toImage();
}

Colour PictureBox::persistentPixel(Twips x, Twips y) const {
  auto& s = surface();
  s.endPainting();
  const int px = static_cast<int>(std::floor(x / kTwipsPerPixel * s.dpr));
  const int py = static_cast<int>(std::floor(y / kTwipsPerPixel * s.dpr));
  if (!s.persistent.valid(px, py)) return 0;
  const QColor q = s.persistent.pixelColor(px, py);
  return RGB(q.red(), q.green(), q.blue());
}

}  // namespace lv
