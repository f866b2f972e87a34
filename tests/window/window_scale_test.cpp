#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "window/window_scale.hpp"

namespace talvenor {
namespace {

constexpr double kPerDot = 1.0 / 72;  // Tk's scaling for one dot per inch

ScreenReport screen(double dots_per_inch, int width, int height,
                    std::optional<tk::ScreenArea> work = std::nullopt) {
  return {dots_per_inch * kPerDot, width, height, work};
}

TEST(WindowScale, FollowsTheDisplayInQuartersWhereTheWindowFits) {
  const struct {
    double dots_per_inch;
    double factor;
  } cases[] = {
      {96, 1},
      {100, 1},  // an X server's reckoning of its 100%
      {120, 1.25},
      {144, 1.5},
      {192, 2},
      {240, 2.5},
      // Odd reports: the design.
      {0, 1},
      {-144, 1},
      {72, 1},
      {100000, 1},
      {std::numeric_limits<double>::quiet_NaN(), 1},
      {std::numeric_limits<double>::infinity(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dots_per_inch);
    const WindowScale scale = window_scale(screen(c.dots_per_inch, 3840, 2400));
    EXPECT_DOUBLE_EQ(scale.factor, c.factor);
    EXPECT_FALSE(scale.frame);
  }
}

// A 1366x768 screen with a 40-pixel taskbar at the bottom: the window and its frame shrink to
// the work area's height and stand at its top, in the middle across.
TEST(WindowScale, ShrinksToFitTheWorkAreaWholeAndPlacesItsFrame) {
  const WindowScale scale = window_scale(screen(96, 1366, 768, tk::ScreenArea{0, 0, 1366, 728}));
  EXPECT_NEAR(scale.factor, 728.0 / 840, 1e-9);
  ASSERT_TRUE(scale.frame);
  EXPECT_LE(scale.frame->height, 728);
  EXPECT_EQ(scale.frame->y, 0);
  EXPECT_NEAR(scale.frame->x + scale.frame->width / 2.0, 683, 1);
  EXPECT_EQ(scale.px(800), 693);

  // 1920x1080 at 150%, a taskbar on the left: the display's scaling, shrunk as far as needed.
  const WindowScale wide = window_scale(screen(144, 1920, 1080, tk::ScreenArea{62, 0, 1858, 1080}));
  EXPECT_NEAR(wide.factor, 1080.0 / 840, 1e-9);
  ASSERT_TRUE(wide.frame);
  EXPECT_GE(wide.frame->x, 62);

  // No work area reported: the screen is the limit.
  EXPECT_NEAR(window_scale(screen(96, 1024, 768)).factor, 768.0 / 840, 1e-9);
  // Far too small a screen: the window stops at half its size.
  EXPECT_DOUBLE_EQ(window_scale(screen(96, 400, 300)).factor, 0.5);
}

TEST(WindowScale, AWorkAreaReportedOddlyShrinksNothing) {
  for (const tk::ScreenArea& odd :
       {tk::ScreenArea{0, 0, 0, 728}, tk::ScreenArea{0, 0, 1366, -5},
        tk::ScreenArea{0, 0, 1366, 2000}, tk::ScreenArea{-10, 0, 1366, 728},
        tk::ScreenArea{100, 100, 1366, 728}}) {
    SCOPED_TRACE(odd.width);
    const WindowScale scale = window_scale(screen(144, 1366, 768, odd));
    EXPECT_DOUBLE_EQ(scale.factor, 1.5);
    EXPECT_FALSE(scale.frame);
  }
}

}  // namespace
}  // namespace talvenor
