#pragma once

#include <optional>

#include "tk/work_area.hpp"

namespace talvenor {

// What the windowing system says about the screen the window opens on.
struct ScreenReport {
  double pixels_per_point = 0;  // Tk's scaling: the display's resolution over 72
  int screen_width = 0;
  int screen_height = 0;
  std::optional<tk::ScreenArea> work_area;
};

// The one factor by which the window's every pixel size and place, its fonts and the picture
// it shows differ from the 600x800 design, so that all of it keeps the design's proportions.
struct WindowScale {
  double factor = 1.0;
  // Where the window's frame goes when it was shrunk to fit the work area; otherwise the
  // window manager places it.
  std::optional<tk::ScreenArea> frame;

  // A length of the design, in pixels at this scale.
  int px(double design) const;
};

// The display's scaling as a whole number of quarters from 100% (96 dots per inch) up, shrunk
// further where the window with its frame would not fit the work area (the whole screen when
// none is reported). Odd reports fall back to the design: a resolution of zero, below 96 or
// absurdly high counts as 100%, and a work area empty or reaching off the screen shrinks
// nothing.
WindowScale window_scale(const ScreenReport& report);

}  // namespace talvenor
