// What the tests of the example dissections share: the example's text, its
// form written back, and the geometry that checks pieces cover a square.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "geometry/figure.h"
#include "geometry/painter.h"

namespace lv::geometry::test {

inline QString exampleText(const char* name) {
  QFile f(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../examples/") + name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(f.readAll());
}

// The file as the figure writes it back: lines ended by CR LF, none after
// the last.
inline QString writtenForm(QString text) {
  if (text.endsWith(u'\n')) text.chop(1);
  return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

inline bool inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

inline double distanceToEdges(const std::vector<Vec2>& poly, Vec2 p) {
  double best = INFINITY;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[j], d = poly[i] - poly[j];
    const double t = std::clamp(dot(p - a, d) / dot(d, d), 0.0, 1.0);
    best = std::min(best, distance(p, a + t * d));
  }
  return best;
}

inline double area(const std::vector<Vec2>& poly) {
  double s = 0;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) s += cross(poly[j], poly[i]);
  return std::fabs(s) / 2;
}

struct Messages final : Painter {
  void polygon(std::span<const Vec2>, Rgb, bool, bool) override {}
  void segment(Vec2, Vec2, Rgb, bool) override {}
  void line(Vec2, Vec2, Rgb, bool) override {}
  void axes(Rgb) override {}
  void mark(Vec2, Rgb, Mark) override {}
  void label(Vec2, const QString&, Rgb, NamePlace) override {}
  void message(Vec2, const QString& text, Rgb, NamePlace) override { shown << text; }
  QStringList shown;
};

inline QStringList shownMessages(const Figure& f) {
  Messages m;
  drawFigure(f, m);
  return m.shown;
}

// An example dissection as read from its file, with five handles that a
// test drops as the pupil lets go of them.
class Dissection : public ::testing::Test {
 protected:
  Dissection(const char* file, const char* const* handles) : file_(file), handles_(handles) {}
  void SetUp() override {
    QString err;
    auto read = Figure::read(exampleText(file_), &err);
    ASSERT_TRUE(read) << err.toStdString();
    f = std::move(*read);
  }
  void drop(int piece, Vec2 at) {
    ASSERT_TRUE(f.movePoint(f.find(handles_[piece]), at));
    f.evaluate();
  }
  void dropAllNear(const char* const places[]) {
    // Not exactly on the place: the snapping puts the piece there.
    const Vec2 offsets[] = {{0.1, -0.1}, {-0.12, 0.05}, {0, 0.2}, {-0.15, -0.15}, {0.2, 0}};
    for (int i = 0; i < 5; ++i) drop(i, *f.point(places[i]) + offsets[i]);
  }
  Figure f;

 private:
  const char* file_;
  const char* const* handles_;
};

}  // namespace lv::geometry::test
