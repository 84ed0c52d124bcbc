// The least that a travelling piece costs through Qt: a window the
// screen's size that, every 20 ms, repaints only where a small square was
// and where it is now (one rectangle, about as many pixels as a step of the
// activity repaints), clearing it and filling the square, with nothing
// else to work out. What the window system and Qt take at each frame
// (the repaint manager, the backing store's round trip to the server, the
// flush, the wake-ups) is in it; what is left of the activity's cost above
// it is the activity's own. It reports as probe_animation does.
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "bench/probe_common.h"

namespace {

class Least final : public QWidget {
 public:
  Least() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      const QRect was = square();
      step_ = (step_ + 1) % 500;
      repaint(was | square());
    });
    timer_.start(20);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(229, 229, 229));
    p.fillRect(square(), QColor(0, 255, 0));
  }

 private:
  // An eighth of the height across, two pixels right and one down a step.
  QRect square() const {
    const int side = height() / 8;
    return QRect(width() / 8 + 2 * step_, height() / 4 + step_, side, side);
  }

  QTimer timer_;
  int step_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  Least window;
  window.resize(QGuiApplication::primaryScreen()->size());
  window.show();
  waitUntilShown(&window);
  watchFor(seconds);
}
