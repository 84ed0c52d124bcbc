// The reference of the animation's cost: a naive QPainter window the size
// of the screen that, every 20 ms, paints all of itself again with a right
// triangle, the squares on its three sides and a filled square travelling
// across them, anti-aliased, outlined, with a few letters. It reports as
// probe_animation does. A second argument WxH gives the window that size
// instead (800x600: a small animated window beside the screen-sized one).
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "bench/probe_common.h"

namespace {

class Naive final : public QWidget {
 public:
  Naive() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      step_ = (step_ + 1) % 500;
      update();
    });
    timer_.start(20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(229, 229, 229));
    const double u = height() / 10.0;
    const QPointF o(width() / 2.0 - u, height() / 2.0 + u), a = o + QPointF(3 * u, 0), b = o + QPointF(0, -2 * u);
    auto square = [&](QPointF p0, QPointF p1, QColor fill) {
      const QPointF d = p1 - p0, n(d.y(), -d.x());
      QPolygonF q;
      q << p0 << p1 << p1 + n << p0 + n;
      p.setBrush(fill);
      p.setPen(QPen(Qt::black, u / 50));
      p.drawPolygon(q);
    };
    square(o, a, QColor(192, 255, 192));
    square(b, o, QColor(255, 255, 128));
    square(a, b, QColor(192, 192, 255));
    QPolygonF t;
    t << o << a << b;
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(t);
    const double s = step_ / 500.0;
    square(o + s * (a - o) + QPointF(0, -u), o + s * (a - o) + QPointF(u, -u), QColor(0, 255, 0));
    p.setPen(Qt::black);
    p.drawText(o + QPointF(-u / 4, u / 4), QStringLiteral("O"));
    p.drawText(a + QPointF(u / 8, u / 4), QStringLiteral("U"));
    p.drawText(b + QPointF(-u / 4, 0), QStringLiteral("F"));
  }

 private:
  QTimer timer_;
  int step_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  Naive window;
  int w = 0, h = 0;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
    window.resize(w, h);
  else
    window.resize(QGuiApplication::primaryScreen()->size());
  window.show();
  waitUntilShown(&window);
  watchFor(seconds);
}
