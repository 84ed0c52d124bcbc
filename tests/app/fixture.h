// A window on a simulated screen, hosting a recording figure double.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/runtime.h"

namespace lv::test {

// Records every line it is sent and answers textecourant() with a text the
// test sets.
class RecordingFigure final : public GeometryComponent {
 public:
  QStringList lines;
  QString text;
  QString textecourant() override { return text; }
  void executeligne(const QString& l) override { lines << l; }
  QWidget* widget() override { return nullptr; }
};

// Counts what a box draws.
struct DrawCounter : DrawObserver {
  int clears = 0, prints = 0, lines = 0;
  struct Stroke {
    float x1, y1, x2, y2;
  };
  std::vector<Stroke> segments;
  std::vector<float> printSizes;
  void cleared() override { ++clears; }
  void printed(Twips, Twips, const QString&, const Font& f, Colour) override {
    ++prints;
    printSizes.push_back(f.requested);
  }
  void line(Twips x1, Twips y1, Twips x2, Twips y2, Colour, int) override {
    ++lines;
    segments.push_back({x1, y1, x2, y2});
  }
};

// A test name from a case's description: letters and digits, the rest '_'.
inline std::string caseName(const char* description) {
  std::string n = description;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

class AppWindow : public ::testing::Test {
 protected:
  void TearDown() override { Screen::simulate(0, 0); }

  // A window on a screen of w × h pixels, after its start-up.
  Form1& start(int w, int h) {
    Screen::simulate(w, h);
    auto fig = std::make_unique<RecordingFigure>();
    figure = fig.get();
    form = std::make_unique<Form1>(std::move(fig));
    form->Load();
    return *form;
  }

  std::unique_ptr<Form1> form;
  RecordingFigure* figure = nullptr;
};

}  // namespace lv::test
