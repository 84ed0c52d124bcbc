// The window as the start-up lays it out on screens of every shape, from the
// least window to 3840 × 2160, normal and maximized, at one and two device
// pixels a pixel: each case on an offscreen screen of that size, in a
// process of its own. The construction text ends inside its box, the figure
// lies inside the window and the mode button shows; wherever the figure fits
// beside the boxes (every normal window, maximized 4:3 to 21:9) the figure
// and the button are exactly where the proportional rule puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/start.h"
#include "platform/picture_box.h"
#include "tests/app/fixture.h"
#include "tests/child_process.h"

namespace lv::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;  // the screen, in pixels
  int dpr;
  bool maximized;
  // The figure cannot fill the band between the boxes without leaving the
  // window: it is made smaller, beside the mode button's column.
  bool besideTheButton = false;
  // A normal window of this size (twips) in place of the start-up's.
  Twips windowWidth = 0, windowHeight = 0;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// Every piece of text the box prints, in its font, since it was last cleared.
struct Prints : DrawObserver {
  struct Piece {
    Twips x, y;
    QString text;
    Font font;
  };
  std::vector<Piece> pieces;
  void cleared() override { pieces.clear(); }
  void printed(Twips x, Twips y, const QString& text, const Font& font, Colour) override {
    pieces.push_back({x, y, text, font});
  }
};

float f32(double v) { return static_cast<float>(v); }

class Screens : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // The parent writes the screen and runs the case in a child on it.
  void runOnItsScreen(const ScreenCase& c) { runOnScreen(c.width, c.height, c.dpr); }
};

TEST_P(Screens, TheTextEndsInItsBoxTheFigureStaysInTheWindowAndTheButtonShows) {
  const ScreenCase& c = GetParam();
  if (!inChild()) {
    runOnItsScreen(c);
    return;
  }
  // On the screen of the case.
  ASSERT_FLOAT_EQ(Screen::Width(), c.width * 15.0f);
  std::unique_ptr<Form1> form = createWindow();
  Form1& f = *form;
  Prints hypo;
  f.PictHypo.setObserver(&hypo);
  f.Load();
  if (c.windowWidth > 0) {
    f.setWidth(c.windowWidth);
    f.setHeight(c.windowHeight);
    ASSERT_FLOAT_EQ(f.Width(), c.windowWidth);
    ASSERT_FLOAT_EQ(f.Height(), c.windowHeight);
  }
  if (c.maximized) f.CommandAgrandir.click();
  ASSERT_EQ(f.WindowState(), c.maximized ? vbMaximized : vbNormal);
  f.PictHypo.setObserver(nullptr);
  const float SW = f.ScaleWidth(), SH = f.ScaleHeight();
  const float E = std::min(f32((f.Height() + 15) / 7200.0), f32(f.Width() / 8400.0));

  // The whole construction text inside its box, its italic last sentence
  // included: every piece printed ends left of the box's right edge (but a
  // blank) and above its bottom edge.
  {
    SCOPED_TRACE("construction text");
    ASSERT_FALSE(hypo.pieces.empty());
    QString printed;
    PictureBox probe(f);
    Twips bottom = 0;
    for (const Prints::Piece& p : hypo.pieces) {
      probe.setFontName(p.font.name);
      probe.setFontSize(p.font.requested);
      probe.setFontBold(p.font.bold);
      probe.setFontItalic(p.font.italic);
      // A blank at the end of a line may stand past the edge: it shows nothing.
      if (!p.text.trimmed().isEmpty()) {
        EXPECT_LE(p.x + probe.TextWidth(p.text), f.PictHypo.ScaleWidth() + 1) << p.text.toStdString();
      }
      bottom = std::max(bottom, p.y + probe.TextHeight(p.text));
      printed += p.text;
    }
    EXPECT_LE(bottom, f.PictHypo.ScaleHeight()) << "the last line is cut by " << bottom - f.PictHypo.ScaleHeight();
    EXPECT_TRUE(printed.endsWith(QStringLiteral("par la touche R."))) << printed.right(40).toStdString();
    EXPECT_TRUE(hypo.pieces.back().font.italic);
  }

  // The figure inside the window, in the band between the boxes, 3 wide for 2 high.
  const float bandTop = f.PictHypo.Top() + f.PictHypo.Height() + E * 30, bandBottom = f.PictDonc.Top();
  EXPECT_GE(f.Figure.Left(), 0);
  EXPECT_LE(f.Figure.Left() + f.Figure.Width(), SW - 90 + 0.5f);
  EXPECT_GE(f.Figure.Top(), bandTop - 0.5f);
  EXPECT_LE(f.Figure.Top() + f.Figure.Height(), bandBottom + 0.5f);
  EXPECT_NEAR(f.Figure.Width(), 1.5f * f.Figure.Height(), 0.01f);

  const float column = f.Label1.Left() + f.Label1.Width();
  if (!c.besideTheButton) {
    // The proportional rule, as it stands.
    EXPECT_FLOAT_EQ(f.Figure.Top(), f32(bandTop));
    EXPECT_FLOAT_EQ(f.Figure.Height(), SH - (f.PictHypo.Top() + f.PictHypo.Height() + f.PictDonc.Height() + E * 60.0f));
    const float right = SW - 90 - f.Figure.Width();
    EXPECT_FLOAT_EQ(f.Figure.Left(),
                    f.Figure.Width() < f.PictHypo.Width() ? f.PictHypo.Left() : std::min(right, f.PictHypo.Left()));
  } else {
    // The largest 3:2 rectangle between the button's column and the right
    // margin, centred in the band.
    EXPECT_NEAR(f.Figure.Left(), column, 0.5f);
    EXPECT_NEAR(f.Figure.Left() + f.Figure.Width(), SW - 90, 0.5f);
    EXPECT_NEAR(f.Figure.Top() * 2 + f.Figure.Height(), bandTop + bandBottom, 1.0f);
    EXPECT_LT(f.Figure.Height(), bandBottom - bandTop);
  }

  // The mode button under the first label, E × 300 above the figure's foot,
  // inside the window and in front of everything: its white shows.
  EXPECT_FLOAT_EQ(f.Command1.Left(), f.Label1.Left());
  EXPECT_FLOAT_EQ(f.Command1.Width(), f.Label1.Width());
  EXPECT_FLOAT_EQ(f.Command1.Top(), f.Figure.Top() + f.Figure.Height() - f.Command1.Height() - E * 300.0f);
  EXPECT_GE(f.Command1.Left(), 0);
  EXPECT_GE(f.Command1.Top(), bandTop);
  EXPECT_LE(column, SW);
  QWidget* client = f.clientWidget();
  const QImage window = client->grab().toImage();
  const QWidget* button = f.Command1.widget();
  const QRect inside = button->geometry().adjusted(3, 3, -3, -3);
  int white = 0, all = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x, ++all)
      if (window.pixelColor(QPointF(x * c.dpr, y * c.dpr).toPoint()) == QColor(255, 255, 255)) ++white;
  EXPECT_GT(white, all / 2) << "the mode button is hidden";
}

// Screens named by their shape; a normal window is the start-up's (the whole
// width, the height less one pixel), limited to 4:3 at most. Maximized a
// little squarer than 5:4, the figure keeps its place by the rule but
// reaches over the mode button's column.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Screens,
    ::testing::Values(ScreenCase{"4 by 3, 1024 x 768", 1024, 768, 1, false},
                      ScreenCase{"4 by 3, 1024 x 768, maximized", 1024, 768, 1, true},
                      ScreenCase{"5 by 4, 1280 x 1024", 1280, 1024, 1, false},
                      ScreenCase{"5 by 4, 1280 x 1024, maximized", 1280, 1024, 1, true},
                      ScreenCase{"16 by 10, 1680 x 1050", 1680, 1050, 1, false},
                      ScreenCase{"16 by 10, 1680 x 1050, maximized", 1680, 1050, 1, true},
                      ScreenCase{"16 by 9, 1366 x 768", 1366, 768, 1, false},
                      ScreenCase{"16 by 9, 1366 x 768, maximized", 1366, 768, 1, true},
                      ScreenCase{"16 by 9, 1600 x 900", 1600, 900, 1, false},
                      ScreenCase{"16 by 9, 1920 x 1080, maximized", 1920, 1080, 1, true},
                      ScreenCase{"21 by 9, 2560 x 1080", 2560, 1080, 1, false},
                      ScreenCase{"21 by 9, 2560 x 1080, maximized", 2560, 1080, 1, true},
                      ScreenCase{"squarer than 5 by 4, 1280 x 1150, maximized", 1280, 1150, 1, true},
                      ScreenCase{"square, 1000 x 1000", 1000, 1000, 1, false},
                      ScreenCase{"square, 1000 x 1000, maximized", 1000, 1000, 1, true, true},
                      ScreenCase{"portrait, 768 x 1024", 768, 1024, 1, false},
                      ScreenCase{"portrait, 768 x 1024, maximized", 768, 1024, 1, true, true},
                      ScreenCase{"portrait, 600 x 1000, maximized", 600, 1000, 1, true, true},
                      ScreenCase{"portrait, 1080 x 1920, maximized", 1080, 1920, 1, true, true},
                      ScreenCase{"the least window", 1600, 900, 1, false, false, 5600, 3785},
                      ScreenCase{"3840 x 2160", 3840, 2160, 1, false},
                      ScreenCase{"3840 x 2160, maximized", 3840, 2160, 1, true},
                      ScreenCase{"1920 x 1080 at two pixels a pixel", 1920, 1080, 2, false},
                      ScreenCase{"1920 x 1080 at two pixels a pixel, maximized", 1920, 1080, 2, true},
                      ScreenCase{"portrait 600 x 1000 at two pixels a pixel, maximized", 600, 1000, 2, true, true}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace lv::test
