// The proportional layout: window limits, the scale, the font fitted by
// trial, every control's place, the logo, and a few thousand resizes.
#include <QImage>
#include <cmath>
#include <random>

#include "tests/app/fixture.h"

namespace lv::test {
namespace {

float f32(double v) { return static_cast<float>(v); }

class Layout : public AppWindow {
 protected:
  // A window of w × h twips at (left, top), laid out on a large screen.
  Form1& windowOf(Twips w, Twips h, Twips left = 0, Twips top = 0, int sw = 1920, int sh = 1200) {
    Form1& f = start(sw, sh);
    f.setLeft(left);
    f.setTop(top);
    f.ResizeActif = 0;
    f.setWidth(w);
    f.ResizeActif = 1;
    f.setHeight(h);
    return f;
  }
};

TEST_F(Layout, AtScaleOneEveryControlTakesItsDesignSize) {
  // 8400 × 7185 is higher than a normal window may be: maximized on a
  // screen of that size.
  Form1& f = start(560, 479);
  DrawCounter logo;
  f.PictLogo.setObserver(&logo);
  f.CommandAgrandir.click();
  ASSERT_FLOAT_EQ(f.Width(), 8400);
  ASSERT_FLOAT_EQ(f.Height(), 7185);
  // 66 "A" of the design face are too wide for the box at the first two
  // sizes tried, 8.25 and 7.5; 6.75 fits, and the texts are set at 0.81 of it.
  EXPECT_FLOAT_EQ(f.Label1.FontSize(), [] {
    Font p;
    p.setPoints(6.75 * 0.81);
    return p.points();
  }());
  EXPECT_FLOAT_EQ(f.CommandFin.Width(), 144);
  EXPECT_FLOAT_EQ(f.CommandFin.Height(), 135);
  EXPECT_FLOAT_EQ(f.CommandFin.FontSize(), 4.5);
  EXPECT_FLOAT_EQ(f.PictHypo.Top(), 45);
  EXPECT_FLOAT_EQ(f.PictLogo.Width(), 720);
  EXPECT_FLOAT_EQ(f.PictLogo.Height(), 810);
  ASSERT_EQ(logo.segments.size(), 9u);
  EXPECT_FLOAT_EQ(logo.segments[0].x1, 360);
  EXPECT_FLOAT_EQ(logo.segments[0].y1, 120);
  EXPECT_FLOAT_EQ(logo.segments[0].x2, 600);
  EXPECT_FLOAT_EQ(logo.segments[0].y2, 120);
  EXPECT_FLOAT_EQ(logo.segments[1].x2, 120);
  EXPECT_FLOAT_EQ(logo.segments[1].y2, 600);
  // Segments 1 to 6 close; 7 starts at the end of 5; each "on to" starts
  // where the one before ended.
  EXPECT_FLOAT_EQ(logo.segments[5].x2, logo.segments[0].x1);
  EXPECT_FLOAT_EQ(logo.segments[5].y2, logo.segments[0].y1);
  EXPECT_FLOAT_EQ(logo.segments[6].x1, logo.segments[4].x2);
  for (int i : {1, 2, 3, 4, 5, 7, 8}) {
    EXPECT_FLOAT_EQ(logo.segments[i].x1, logo.segments[i - 1].x2) << i;
    EXPECT_FLOAT_EQ(logo.segments[i].y1, logo.segments[i - 1].y2) << i;
  }
  ASSERT_EQ(logo.printSizes.size(), 1u);
  EXPECT_FLOAT_EQ(logo.printSizes[0], 4.65f);
  EXPECT_FLOAT_EQ(f.PictLogo.Top(), f.PictDonc.Top() + 90);
}

TEST_F(Layout, TheSmallestNormalWindowStartsTheFitAtFourAndAHalf) {
  Form1& f = windowOf(3000, 2000);
  EXPECT_FLOAT_EQ(f.Width(), 5600);
  EXPECT_FLOAT_EQ(f.Height(), 3785);
  const float E = f32(3800 / 7200.0);
  EXPECT_FLOAT_EQ(f.CommandFin.FontSize(), [] {
    Font p;
    p.setPoints(2.25);
    return p.points();
  }());
  EXPECT_FLOAT_EQ(f.CommandFin.Width(), E * 144);
  DrawCounter logo;
  f.PictLogo.setObserver(&logo);
  f.setWidth(5601);  // once more at the least size, watching the logo
  f.setWidth(5600);
  ASSERT_FALSE(logo.printSizes.empty());
  EXPECT_FLOAT_EQ(logo.printSizes.back(), 2.4f);
  // The first size tried is 3.75: at most that in effect before the 0.81.
  EXPECT_LE(f.PictHypo.FontSize(), 3.75 * 0.81 + 0.75);
}

struct LimitCase {
  const char* name;
  Twips w, h;
  Twips expectW, expectH;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class Limits : public Layout, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, ANormalWindowKeepsItsSizeAndAspectLimits) {
  const LimitCase& c = GetParam();
  Form1& f = windowOf(c.w, c.h);
  EXPECT_FLOAT_EQ(f.Width(), c.expectW) << c.name;
  EXPECT_FLOAT_EQ(f.Height(), c.expectH) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Limits,
    ::testing::Values(LimitCase{"meets every limit", 12000, 8000, 12000, 8000},
                      LimitCase{"too small", 3000, 2000, 5600, 3785},
                      LimitCase{"too high for its width", 8000, 7000, 8000, f32(8000 * 0.75 - 15)},
                      LimitCase{"height at the upper aspect limit", 8000, 5985, 8000, 5985},
                      LimitCase{"too wide for its height", 16000, 6000, f32(6015 * (16.0 / 9.0)), 6000},
                      LimitCase{"width at the lower aspect limit", 16000, 8985, 16000, 8985},
                      LimitCase{"wider than the screen", 40000, 17000, 28800, 17000},
                      LimitCase{"higher than the screen", 20000, 40000, 20000, f32(20000 * 0.75 - 15)}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(Layout, EdgesPastTheScreenAreBroughtBack) {
  // 1920 × 1200 pixels: 28800 × 18000 twips.
  Form1& f = windowOf(12000, 8000, 20000, 12000);
  EXPECT_FLOAT_EQ(f.Left(), 28800 - 12000);
  EXPECT_FLOAT_EQ(f.Top(), 18000 - 8000 - 15);
  Form1& g = windowOf(12000, 8000, -600, -300);
  EXPECT_FLOAT_EQ(g.Left(), 0);
  EXPECT_FLOAT_EQ(g.Top(), 0);
  Form1& h = windowOf(12000, 8000, 16800, 9985);  // right and bottom edges on their limits
  EXPECT_FLOAT_EQ(h.Left(), 16800);
  EXPECT_FLOAT_EQ(h.Top(), 9985);
}

TEST_F(Layout, TheFigureIsLeftAlignedUnlessItWouldComeCloserThan90TwipsToTheRightEdge) {
  // Across the aspects a normal window may take the figure comes out both
  // narrower and wider than the boxes; only a window squarer than a normal
  // one may take (maximized on a 5:4 screen and squarer) brings its right
  // edge within 90 twips of the window's.
  bool narrower = false, wider = false, pushedLeft = false;
  auto check = [&](Form1& f, const std::string& where) {
    EXPECT_FLOAT_EQ(f.Figure.Width(), f32(1.5 * f.Figure.Height())) << where;
    if (f.Figure.Width() < f.PictHypo.Width()) {
      narrower = true;
      EXPECT_FLOAT_EQ(f.Figure.Left(), f.PictHypo.Left()) << where;
    } else {
      const float right = f.ScaleWidth() - 90 - f.Figure.Width();
      wider = true;
      pushedLeft = pushedLeft || right < f.PictHypo.Left();
      EXPECT_FLOAT_EQ(f.Figure.Left(), std::min(right, f.PictHypo.Left())) << where;
    }
  };
  for (Twips h = 6735; h <= 8985; h += 75) {
    Form1& f = windowOf(12000, h);
    ASSERT_FLOAT_EQ(f.Width(), 12000);
    check(f, "12000 x " + std::to_string(h));
  }
  EXPECT_TRUE(narrower);
  EXPECT_TRUE(wider);
  EXPECT_FALSE(pushedLeft);
  Form1& f = start(1280, 1080);
  f.CommandAgrandir.click();
  check(f, "maximized on 1280 x 1080");
  EXPECT_TRUE(pushedLeft);
  EXPECT_GE(f.Figure.Left(), 0);
}

// The font fitting: the largest size, in steps of 0.75 below the first
// guess, at which 66 "A" of the design face leave both margins free and
// 28.75 lines of "A" fit the height. With the design face's metrics the
// first sizes tried are often too wide, so the loop goes on.
struct FitCase {
  const char* name;
  int sw, sh;  // the screen, in pixels
  Twips w, h;  // a normal window, or 0: maximized
  int tries;   // sizes tried, the last one fitting
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FontFit : public Layout, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FontFit, TakesTheLargestSizeThatFitsTryingDownFromTheFirstGuess) {
  const FitCase& c = GetParam();
  Form1& f = c.w > 0 ? windowOf(c.w, c.h, 0, 0, c.sw, c.sh) : start(c.sw, c.sh);
  if (c.w == 0) f.CommandAgrandir.click();
  const float E = std::min(f32((f.Height() + 15) / 7200.0), f32(f.Width() / 8400.0));
  const Twips SW = f.ScaleWidth(), SH = f.ScaleHeight();
  const Twips boxWidth = f.PictHypo.Width();
  const QString sixtySixA(66, u'A');
  // Measured on the box afresh, at each size from the first guess down.
  auto fits = [&](double size, Twips* width) {
    f.PictHypo.setFontSize(size);
    const Twips TW = f.PictHypo.TextWidth(sixtySixA), TH = f.PictHypo.TextHeight(QStringLiteral("A"));
    *width = TW;
    return f32(SW - E * 210.0) > f32(TW + E * 1440.0) && f32(E * 270.0 + 28.75 * TH) < f32(SH);
  };
  double size = std::floor(static_cast<double>(E) * 12) * 0.75;
  Twips width = 0;
  int tries = 0;
  do {
    size -= 0.75;
    ++tries;
  } while (!fits(size, &width) && tries < 100);
  EXPECT_EQ(tries, c.tries) << "fitted at " << size;
  // The box was made as wide as 66 "A" at the size the layout fitted.
  EXPECT_FLOAT_EQ(boxWidth, width);
}

INSTANTIATE_TEST_SUITE_P(Windows, FontFit,
                         ::testing::Values(FitCase{"scale one", 560, 479, 0, 0, 3},
                                           FitCase{"least window", 1920, 1200, 5600, 3785, 1},
                                           FitCase{"normal 1600 x 900", 1600, 900, 24000, 13485, 1},
                                           FitCase{"maximized 1024 x 768", 1024, 768, 0, 0, 2},
                                           FitCase{"maximized 600 x 1000", 600, 1000, 0, 0, 3},
                                           FitCase{"maximized 3840 x 2160", 3840, 2160, 0, 0, 3}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(Layout, AMinimizedWindowOrOneBeforeTheStartUpChangesNothing) {
  Form1& f = windowOf(12000, 8000);
  DrawCounter hypo, donc;
  f.PictHypo.setObserver(&hypo);
  f.PictDonc.setObserver(&donc);
  const Twips top = f.PictDonc.Top();
  f.setWindowState(vbMinimized);
  EXPECT_EQ(hypo.clears + donc.clears, 0);
  f.setWindowState(vbNormal);
  EXPECT_EQ(hypo.clears, 1);
  f.ResizeActif = 0;
  f.setWidth(14000);
  EXPECT_EQ(hypo.clears, 1);
  EXPECT_FLOAT_EQ(f.PictDonc.Top(), top);
}

TEST_F(Layout, AMaximizedWindowIsLaidOutAtItsSizeWithoutBeingResized) {
  Form1& f = start(1280, 1024);  // 1280 × 1024: wider than 16:9 allows? no; higher than 4:3 allows
  f.CommandAgrandir.click();
  EXPECT_FLOAT_EQ(f.Width(), 19200);
  EXPECT_FLOAT_EQ(f.Height(), 15360);  // a normal window would be limited to 14385
  EXPECT_FLOAT_EQ(f.PictDonc.Top(), f.ScaleHeight() - f.PictDonc.Height() -
                                        f32(15375 / 7200.0 > 19200 / 8400.0 ? 19200 / 8400.0 : 15375 / 7200.0) * 30.0f);
}

TEST_F(Layout, ASecondLayoutAtTheSameSizeGivesTheSamePicture) {
  Form1& f = windowOf(12000, 8000);
  const QImage hypo = f.PictHypo.snapshot(), donc = f.PictDonc.snapshot(), logo = f.PictLogo.snapshot();
  f.setWidth(12015);
  f.setWidth(12000);
  EXPECT_EQ(f.PictHypo.snapshot(), hypo);
  EXPECT_EQ(f.PictDonc.snapshot(), donc);
  EXPECT_EQ(f.PictLogo.snapshot(), logo);
}

TEST_F(Layout, AMaximizedWindowOnATinyScreenStopsTheFontAtThreeQuartersOfAPoint) {
  Form1& f = start(120, 90);
  f.CommandAgrandir.click();
  EXPECT_EQ(f.WindowState(), vbMaximized);
  // 0.75 × 0.81 is asked; a size never goes below one pixel.
  EXPECT_FLOAT_EQ(f.PictHypo.FontSize(), 0.75f);
  EXPECT_GT(f.PictHypo.Width(), 0);
}

// The invariants every layout leaves, whatever the size and the state.
void invariants(Form1& f, const std::string& where) {
  SCOPED_TRACE(where);
  const float SW = f.ScaleWidth(), SH = f.ScaleHeight();
  const float E = std::min(f32((f.Height() + 15) / 7200.0), f32(f.Width() / 8400.0));
  // A screen smaller than the least window cannot hold it.
  const bool screenHoldsIt = Screen::Width() >= 5600 && Screen::Height() - 15 >= 3785;
  if (f.WindowState() == vbNormal && screenHoldsIt) {
    EXPECT_GE(f.Width(), 5600);
    EXPECT_GE(f.Height(), 3785);
    EXPECT_LE(f.Width(), Screen::Width());
    EXPECT_LE(f.Height(), Screen::Height() - 15);
    EXPECT_GE(f.Left(), 0);
    EXPECT_GE(f.Top(), 0);
    EXPECT_LE(f32(f.Left() + f.Width()), Screen::Width());
    EXPECT_LE(f32(f.Top() + f.Height()), f32(Screen::Height() - 15));
    const float ratio = (f.Height() + 15) / f.Width();
    EXPECT_GE(ratio, 0.5625f - 1e-4f);
    EXPECT_LE(ratio, 0.75f + 1e-4f);
  }
  // Boxes aligned and centred.
  EXPECT_FLOAT_EQ(f.PictDonc.Left(), f.PictHypo.Left());
  EXPECT_FLOAT_EQ(f.PictDonc.Width(), f.PictHypo.Width());
  EXPECT_NEAR(f.PictHypo.Left() * 2 + f.PictHypo.Width(), SW, 0.01f * SW);
  EXPECT_GE(f.PictHypo.Left(), 0);
  EXPECT_LE(f.PictHypo.Left() + f.PictHypo.Width(), SW);
  EXPECT_NEAR(f.PictDonc.Top() + f.PictDonc.Height() + E * 30, SH, 0.5f);
  // Buttons right-aligned: 15 from the edge, 15 apart, then touching.
  EXPECT_NEAR(f.CommandFin.Left() + f.CommandFin.Width(), SW - 15, 0.01f);
  EXPECT_NEAR(f.CommandAgrandir.Left() + f.CommandAgrandir.Width(), f.CommandFin.Left() - 15, 0.01f);
  EXPECT_NEAR(f.CommandRéduire.Left() + f.CommandRéduire.Width(), f.CommandAgrandir.Left(), 0.01f);
  // The figure, 3:2, centred in the band between the boxes, which it fills
  // unless that would take it past the window's left edge.
  const float bandTop = f.PictHypo.Top() + f.PictHypo.Height() + E * 30, bandBottom = f.PictDonc.Top();
  EXPECT_NEAR(f.Figure.Width(), 1.5f * f.Figure.Height(), 0.01f);
  EXPECT_GE(f.Figure.Top(), bandTop - 0.01f);
  EXPECT_LE(f.Figure.Top() + f.Figure.Height(), bandBottom + 0.5f);
  EXPECT_NEAR(f.Figure.Top() * 2 + f.Figure.Height(), bandTop + bandBottom, 1.0f);
  EXPECT_LE(f.Figure.Left() + f.Figure.Width(), SW + 0.5f);
  if (SW - 90 > f.Label1.Left() + f.Label1.Width()) {
    EXPECT_GE(f.Figure.Left(), 0);
  }
  // The logo right of the observation box, inside the client area.
  EXPECT_GE(f.PictLogo.Left(), f.PictDonc.Left() + f.PictDonc.Width());
  EXPECT_LE(f.PictLogo.Left() + f.PictLogo.Width(), SW + 0.5f);
}

TEST_F(Layout, AFewThousandResizesAndStateChangesKeepTheInvariants) {
  std::mt19937 rng(20261231);
  const std::vector<std::pair<int, int>> screens = {{320, 240},   {800, 600},   {1024, 768},  {1280, 1024},
                                                    {1366, 768},  {1920, 1080}, {2560, 1440}, {3840, 2160},
                                                    {1000, 1000}, {600, 1000},  {1080, 1920}};
  int runs = 0;
  for (const auto& [sw, sh] : screens) {
    Form1& f = start(sw, sh);
    std::uniform_real_distribution<float> width(1000, sw * 15 * 1.3f), height(1000, sh * 15 * 1.3f);
    std::uniform_real_distribution<float> place(-3000, sw * 15.0f);
    std::uniform_int_distribution<int> action(0, 9);
    for (int i = 0; i < 400; ++i) {
      switch (action(rng)) {
        case 0:
          f.CommandAgrandir.click();
          break;
        case 1:
          f.setWindowState(vbMinimized);
          f.setWindowState(vbNormal);
          break;
        case 2:
          f.setLeft(place(rng));
          f.setTop(place(rng));
          f.setWidth(width(rng));
          break;
        default:
          if (f.WindowState() != vbNormal) f.setWindowState(vbNormal);
          f.setWidth(width(rng));
          f.setHeight(height(rng));
      }
      invariants(f, std::to_string(sw) + "x" + std::to_string(sh) + " #" + std::to_string(i));
      ++runs;
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(runs, 4000);
}

}  // namespace
}  // namespace lv::test
