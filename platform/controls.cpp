#include "platform/controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>
#include <limits>

#include "platform/form.h"
#include "platform/qt_colour.h"
#include "platform/runtime.h"

namespace lv {

// ---------------------------------------------------------------------------
// CommandButton

namespace {

// What each window glyph does, said in the program's language; empty for a
// caption that is no window glyph.
QString glyphAction(const QString& caption) {
  if (caption == QLatin1String("r")) return QStringLiteral("Quitter");
  if (caption == QLatin1String("1")) return QStringLiteral("Agrandir");
  if (caption == QLatin1String("2")) return QStringLiteral("Restaurer");
  if (caption == QLatin1String("0")) return QStringLiteral("Réduire");
  return {};
}

// While it lives, a painter draws in the whole device pixels of what it
// paints into; `rect` is a logical rectangle's, its edges rounded.
class OnDevicePixels {
 public:
  OnDevicePixels(QPainter& p, const QRectF& logical) : p_(p), world_(p.worldTransform()) {
    const QTransform device = p.deviceTransform();
    const QRectF d = device.mapRect(logical);
    auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
    rect_ = QRect(QPoint(whole(d.left()), whole(d.top())), QPoint(whole(d.right()) - 1, whole(d.bottom()) - 1));
    scale_ = std::sqrt(std::abs(device.determinant()));
    unit_ = std::max(1, whole(scale_));
    p.setWorldTransform(device.inverted() * world_);
  }
  ~OnDevicePixels() { p_.setWorldTransform(world_); }
  OnDevicePixels(const OnDevicePixels&) = delete;
  OnDevicePixels& operator=(const OnDevicePixels&) = delete;
  const QRect& rect() const { return rect_; }
  // Device pixels of one pixel, whole, and as they are.
  int unit() const { return unit_; }
  double scale() const { return scale_; }

 private:
  QPainter& p_;
  QTransform world_;
  QRect rect_;
  double scale_ = 1;
  int unit_ = 1;
};

}  // namespace

class ButtonWidget final : public QAbstractButton {
 public:
  explicit ButtonWidget(CommandButton& b) : button_(b) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (!Runtime::ended() && button_.onClick) button_.onClick();
    });
  }

  // The button a finger at `at` (in the coordinates of the buttons' parent)
  // presses: the nearest within reach, or none.
  static ButtonWidget* inReach(QWidget* parent, QPointF at) {
    ButtonWidget* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (QObject* o : parent->children()) {
      auto* b = dynamic_cast<ButtonWidget*>(o);
      if (!b || !b->isVisible() || !b->isEnabled()) continue;
      const QRectF r = QRectF(b->geometry());
      const double dx = std::max({r.left() - at.x(), 0.0, at.x() - r.right()});
      const double dy = std::max({r.top() - at.y(), 0.0, at.y() - r.bottom()});
      const double d = std::hypot(dx, dy);
      if (d <= CommandButton::kFingerReach && d < bestDistance) {
        best = b;
        bestDistance = d;
      }
    }
    return best;
  }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    tabbedTo_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                e->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // A key pressed on the button shows where the focus is.
    if (!tabbedTo_) {
      tabbedTo_ = true;
      update();
    }
    // Return and Enter press a focused button as Space does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (!e->isAutoRepeat()) click();
      e->accept();
      return;
    }
    QAbstractButton::keyPressEvent(e);
  }

  // A finger on the bare form next to a small button presses the button.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != parentWidget() || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease))
      return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const bool finger = me->pointerType() == QPointingDevice::PointerType::Finger ||
                        (me->pointingDevice() && me->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen);
    if (!finger || me->button() != Qt::LeftButton) return false;
    if (e->type() == QEvent::MouseButtonPress) {
      if (inReach(parentWidget(), me->position()) != this) return false;
      fingerDown_ = true;
      setDown(true);
      return true;
    }
    if (!fingerDown_) return false;
    fingerDown_ = false;
    setDown(false);
    if (inReach(parentWidget(), me->position()) == this) click();
    return true;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    {
      // The face and its raised (or, while pressed, sunken) frame, on whole
      // device pixels: a line one pixel wide would straddle two device
      // pixels at a fractional density, and blend into both or vanish.
      const OnDevicePixels px(p, QRectF(r));
      const QRect d = px.rect();
      const int t = px.unit();
      p.fillRect(d, toQColor(button_.backColor_));
      const QColor light(255, 255, 255), mid(160, 160, 160), dark(64, 64, 64);
      p.fillRect(QRect(d.left(), d.top(), d.width(), t), down ? dark : light);
      p.fillRect(QRect(d.left(), d.top(), t, d.height()), down ? dark : light);
      p.fillRect(QRect(d.left(), d.bottom() - t + 1, d.width(), t), down ? light : dark);
      p.fillRect(QRect(d.right() - t + 1, d.top(), t, d.height()), down ? light : dark);
      if (!down && d.width() > 4 * t && d.height() > 4 * t) {
        p.fillRect(QRect(d.left() + t, d.bottom() - 2 * t + 1, d.width() - 2 * t, t), mid);
        p.fillRect(QRect(d.right() - 2 * t + 1, d.top() + t, t, d.height() - 2 * t), mid);
      }
    }
    const QRectF inner = QRectF(r).adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0);
    p.setRenderHint(QPainter::Antialiasing);
    if (button_.font_.name.compare(QStringLiteral("Webdings"), Qt::CaseInsensitive) == 0 &&
        !glyphAction(button_.caption_).isEmpty()) {
      const OnDevicePixels px(p, inner);
      paintGlyph(p, QRectF(px.rect()), px.scale());
    } else {
      paintCaption(p, inner);
    }
    // The focus shows once the keyboard brought it: a window that opens, a
    // click or the program's own choice leave the button as it was.
    if (hasFocus() && tabbedTo_ && r.width() > 8 && r.height() > 8) {
      QPen focus(QColor(0, 0, 0));
      focus.setStyle(Qt::DotLine);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(focus);
      p.drawRect(r.adjusted(3, 3, -4, -4));
    }
  }

 private:
  void paintCaption(QPainter& p, const QRectF& inner) {
    p.setFont(button_.font_.qfont());
    p.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
    QString text = button_.caption_;
    text.replace(u'\r', u'\n');
    text.remove(u'&');
    p.drawText(inner, Qt::AlignCenter | Qt::TextDontClip, text);
  }

  // The four window glyphs, one em of the font high, drawn with lines so
  // that they are sharp at every size and density: `inner` is in device
  // pixels, `scale` of them a pixel.
  void paintGlyph(QPainter& p, const QRectF& inner, double scale) {
    const double em = std::max(3.0, button_.font_.pixels * scale);
    const double side = std::min({em * 0.8, inner.width(), inner.height()});
    const double stroke = std::max(1.0, std::round(side / 8.0));
    const QPointF c = inner.center();
    // Snap the glyph's box to whole pixels.
    const double x0 = std::round(c.x() - side / 2), y0 = std::round(c.y() - side / 2);
    const QRectF g(x0, y0, std::round(side), std::round(side));
    QPen pen(QColor(0, 0, 0));
    pen.setWidthF(stroke);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double h = stroke / 2;
    const QString& cap = button_.caption_;
    if (cap == QLatin1String("r")) {
      // Pixel-exact diagonals, doubled sideways: a bold cross with no grey
      // fringe at small sizes.
      p.save();
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(QColor(0, 0, 0), 1));
      const int x0 = static_cast<int>(g.left()), y0 = static_cast<int>(g.top());
      const int n = static_cast<int>(g.width()) - 1;
      const int thick = static_cast<int>(stroke) + 1;
      for (int k = 0; k < thick; ++k) {
        p.drawLine(x0 + k, y0, x0 + n - thick + 1 + k, y0 + n);
        p.drawLine(x0 + n - thick + 1 + k, y0, x0 + k, y0 + n);
      }
      p.restore();
    } else if (cap == QLatin1String("1")) {
      p.drawRect(g.adjusted(h, h, -h, -h));
      p.fillRect(QRectF(g.left(), g.top(), g.width(), stroke * 2), QColor(0, 0, 0));
    } else if (cap == QLatin1String("2")) {
      const double s = std::round(g.width() * 0.7);
      const QRectF back(g.right() - s, g.top(), s, s), front(g.left(), g.bottom() - s, s, s);
      p.drawPolyline(
          QPolygonF({QPointF(back.left() + h, front.top()), QPointF(back.left() + h, back.top() + h),
                     QPointF(back.right() - h, back.top() + h), QPointF(back.right() - h, front.bottom() - s / 2),
                     QPointF(front.right(), front.bottom() - s / 2)}));
      p.fillRect(QRectF(back.left(), back.top(), back.width(), stroke * 1.5), QColor(0, 0, 0));
      p.fillRect(front, toQColor(button_.backColor_));
      p.drawRect(front.adjusted(h, h, -h, -h));
      p.fillRect(QRectF(front.left(), front.top(), front.width(), stroke * 1.5), QColor(0, 0, 0));
    } else if (cap == QLatin1String("0")) {
      p.fillRect(QRectF(std::round(g.left() + g.width() * 0.15), g.bottom() - stroke * 2, std::round(g.width() * 0.6),
                        stroke * 2),
                 QColor(0, 0, 0));
    }
  }

  CommandButton& button_;
  bool fingerDown_ = false;
  bool tabbedTo_ = false;  // the keyboard brought the focus, or used it
};

CommandButton::CommandButton(Form& parent) : Control(parent, new ButtonWidget(*this)) {
  widget()->parentWidget()->installEventFilter(widget());
  updateLook();
}

void CommandButton::updateLook() {
  // What a screen reader speaks: the caption on one line, or for a glyph
  // button what its glyph does now (the tooltip may say it only at the next
  // pointer move), else its tooltip without the surrounding blanks.
  QString name, description = ToolTipText().trimmed();
  if (font_.name.compare(QStringLiteral("Webdings"), Qt::CaseInsensitive) == 0) {
    const QString action = glyphAction(caption_);
    name = action.isEmpty() ? description : action;
    if (!action.isEmpty()) description = action;
  } else {
    name = QString(caption_).replace(u'\r', u' ').remove(u'\n').simplified();
  }
  widget()->setAccessibleName(name);
  // The tooltip's padding blanks are for its look, not for a reader.
  widget()->setAccessibleDescription(description);
  widget()->update();
}

void CommandButton::setCaption(const QString& caption) {
  caption_ = caption;
  static_cast<QAbstractButton*>(widget())->setText(QString(caption).replace(u'\r', u' '));
  updateLook();
}

void CommandButton::setToolTipText(const QString& text) {
  Control::setToolTipText(text);
  updateLook();
}

void CommandButton::setBackColor(Colour c) {
  backColor_ = c;
  updateLook();
}

void CommandButton::setFontName(const QString& name) {
  font_.name = name;
  updateLook();
}

void CommandButton::setFontSize(double points) {
  font_.setPoints(points);
  updateLook();
}

void CommandButton::click() { static_cast<QAbstractButton*>(widget())->click(); }

// ---------------------------------------------------------------------------
// Label

class LabelWidget final : public QWidget {
 public:
  explicit LabelWidget(Label& l) : label_(l) { setAttribute(Qt::WA_TranslucentBackground); }
  Label& label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = label_.font_.qfont();
    p.setFont(f);
    p.setPen(toQColor(label_.foreColor_));
    const QFontMetricsF fm(f);
    double y = fm.ascent();
    for (const auto& line : QStringView(label_.caption_).split(u'\r')) {
      p.drawText(QPointF(0, y), line.toString());
      y += fm.height();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }

 private:
  Label& label_;
};

// A label to a screen reader: its caption on one line, and the control it
// names.
class LabelAccessible final : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return label().Caption().replace(u'\r', u' ').simplified();
    if (t == QAccessible::Description) return widget()->accessibleDescription().trimmed();
    return QAccessibleWidget::text(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto rels = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && label().buddy())
      if (auto* b = QAccessible::queryAccessibleInterface(label().buddy()->widget()))
        rels.append({b, QAccessible::Labelled});
    return rels;
  }

 private:
  Label& label() const { return static_cast<LabelWidget*>(widget())->label(); }
};

namespace {
QAccessibleInterface* labelFactory(const QString&, QObject* o) {
  if (auto* w = dynamic_cast<LabelWidget*>(o)) return new LabelAccessible(w);
  return nullptr;
}
}  // namespace

Label::Label(Form& parent) : Control(parent, new LabelWidget(*this)) {
  static const bool installed = (QAccessible::installFactory(labelFactory), true);
  (void)installed;
  widget()->setMouseTracking(true);
}

void Label::setBuddy(Control& control) {
  if (buddy_) buddy_->label_ = nullptr;
  buddy_ = &control;
  control.label_ = this;
}

void Label::fit() {
  const QFontMetricsF fm(font_.qfont());
  double widest = 0;
  const auto lines = QStringView(caption_).split(u'\r');
  for (const auto& line : lines) widest = std::max(widest, fm.horizontalAdvance(line.toString()));
  Move(Left(), Top(), twipsFromPixels(widest), twipsFromPixels(fm.height() * lines.size()));
}

void Label::setCaption(const QString& caption) {
  caption_ = caption;
  widget()->setAccessibleName(QString(caption).replace(u'\r', u' '));
  if (autoSize_) fit();
  widget()->update();
}

void Label::setForeColor(Colour c) {
  foreColor_ = c;
  widget()->update();
}

void Label::setFontName(const QString& name) {
  font_.name = name;
  if (autoSize_) fit();
  widget()->update();
}

void Label::setFontSize(double points) {
  font_.setPoints(points);
  if (autoSize_) fit();
  widget()->update();
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  if (on) fit();
}

// ---------------------------------------------------------------------------
// Timer

Timer::~Timer() {
  if (id_ && clock_) clock_->stopTimer(id_);
}

void Timer::restart() {
  if (id_ && clock_) clock_->stopTimer(id_);
  id_ = 0;
  clock_ = nullptr;
  if (enabled_ && interval_ > 0) {
    clock_ = &clock();
    id_ = clock_->startTimer(interval_, [this] {
      if (!Runtime::ended() && onTimer) onTimer();
    });
  }
}

void Timer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  restart();
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms < 0 ? 0 : ms;
  restart();
}

// ---------------------------------------------------------------------------
// ComponentHost

namespace {
class FigureArea final : public QWidget {
 public:
  FigureArea() { setAttribute(Qt::WA_NoMousePropagation); }
};

// The host is only the figure's frame: the figure itself carries the name,
// the description and the focus, once.
class FigureAreaAccessible final : public QAccessibleWidget {
 public:
  explicit FigureAreaAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = s.focused = false;
    return s;
  }
};

QAccessibleInterface* figureAreaFactory(const QString&, QObject* o) {
  if (auto* w = dynamic_cast<FigureArea*>(o)) return new FigureAreaAccessible(w);
  return nullptr;
}
}  // namespace

ComponentHost::ComponentHost(Form& parent) : Control(parent, new FigureArea) {
  static const bool installed = (QAccessible::installFactory(figureAreaFactory), true);
  (void)installed;
}

ComponentHost::~ComponentHost() {
  if (component_ && component_->widget()) component_->widget()->setParent(nullptr);
  // The component owns its widget.
}

void ComponentHost::setComponent(std::unique_ptr<GeometryComponent> component) {
  if (component_ && component_->widget()) component_->widget()->setParent(nullptr);
  component_ = std::move(component);
  if (component_ && component_->widget()) {
    QWidget* w = component_->widget();
    w->setParent(widget());
    w->setGeometry(widget()->rect());
    w->setToolTip(tooltip_);
    w->setAccessibleName(accessibleName());
    w->show();
  }
}

QString ComponentHost::textecourant() { return component_ ? component_->textecourant() : QString(); }

void ComponentHost::executeligne(const QString& line) {
  if (component_) component_->executeligne(line);
}

void ComponentHost::setToolTipText(const QString& text) {
  tooltip_ = text;
  Control::setToolTipText(text);
  if (component_ && component_->widget()) component_->widget()->setToolTip(text);
}

void ComponentHost::geometryChanged() {
  if (component_ && component_->widget()) component_->widget()->setGeometry(widget()->rect());
}

}  // namespace lv
