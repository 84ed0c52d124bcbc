// Arbitrary text through the figure reader and through executeligne of a
// component holding the dissection figure. Invariants: nothing crashes; a
// figure that reads is written back in a text that reads back the same; a
// round trip executeligne(textecourant()) is taken, with no error, and
// changes nothing. Nothing is logged: a refused line is the rule here.
#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include "activity/dissection.h"
#include "component/component.h"
#include "geometry/figure.h"
#include "platform/clock.h"

using lv::component::Component;
using lv::geometry::Figure;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int qargc = 1;
  static char name[] = "fuzz_figure";
  static char* qargv[] = {name, nullptr};
  new QApplication(qargc, qargv);
  QLoggingCategory::setFilterRules(QStringLiteral("lavoisette.*=false"));
  return 0;
}

static void require(bool ok) {
  if (!ok) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  if (auto f = Figure::read(text)) {
    const QString written = f->write();
    auto again = Figure::read(written);
    require(again.has_value());
    require(again->write() == written);
    QImage img(64, 48, QImage::Format_RGB32);
    QPainter qp(&img);
    lv::component::Component c({text, 15066597, {}, {}, {}});
    c.paint(qp, QRectF(0, 0, 64, 48));
  }

  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  {
    static const lv::ComponentSettings settings = lv::dissectionSettings();
    Component c(settings);
    c.executeligne(text);
    for (const QString& line : text.split(u'\n')) {
      c.executeligne(line);
      clock.advance(0.05);
    }
    clock.advance(1.0);
    const QString now = c.textecourant();
    c.executeligne(now);
    require(c.lastError().isEmpty());
    require(c.textecourant() == now);
    QImage img(90, 60, QImage::Format_RGB32);
    QPainter qp(&img);
    c.paint(qp, QRectF(0, 0, 90, 60));
  }
  return 0;
}
