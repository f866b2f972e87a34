#include "window/window_scale.hpp"

#include <algorithm>
#include <cmath>

#include "window/window_design.hpp"

namespace talvenor {
namespace {

constexpr double kDesignDotsPerInch = 96;
constexpr double kPointsPerInch = 72;
constexpr double kLargestDisplayScaling = 5;  // Windows offers up to 500%
// What a window manager's frame adds around the window at 100%: the borders and a title bar.
constexpr double kFrameWidth = 16;
constexpr double kFrameHeight = 40;
// Below half the design the buttons' text can no longer be read: the window shrinks no further.
constexpr double kSmallestFactor = 0.5;

double display_scaling(double pixels_per_point) {
  const double scaling = pixels_per_point * kPointsPerInch / kDesignDotsPerInch;
  if (!std::isfinite(scaling) || scaling < 1 || scaling > kLargestDisplayScaling) return 1;
  return std::round(scaling * 4) / 4;
}

bool on_the_screen(const tk::ScreenArea& area, const ScreenReport& report) {
  return area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
         area.width <= report.screen_width - area.x && area.height <= report.screen_height - area.y;
}

}  // namespace

int WindowScale::px(double design) const { return static_cast<int>(std::lround(design * factor)); }

WindowScale window_scale(const ScreenReport& report) {
  const double scaling = display_scaling(report.pixels_per_point);
  WindowScale scale{scaling, std::nullopt};
  // No work area reported: the whole screen is free (an X server without a desktop).
  const tk::ScreenArea work =
      report.work_area.value_or(tk::ScreenArea{0, 0, report.screen_width, report.screen_height});
  if (!on_the_screen(work, report)) return scale;
  const double outer_width = (window_width + kFrameWidth) * scaling;
  const double outer_height = (window_height + kFrameHeight) * scaling;
  const double fit = std::min({1.0, work.width / outer_width, work.height / outer_height});
  if (fit >= 1) return scale;
  scale.factor = std::max(kSmallestFactor, scaling * fit);
  const int width = scale.px(window_width + kFrameWidth);
  scale.frame = tk::ScreenArea{work.x + std::max(0, (work.width - width) / 2), work.y, width,
                               scale.px(window_height + kFrameHeight)};
  return scale;
}

}  // namespace talvenor
