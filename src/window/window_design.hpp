#pragma once

#include "base/picture_size.hpp"

namespace talvenor {

// The window as designed, in pixels at 100%: the control band across the top and the drawing
// area, the picture's size, below it.
inline constexpr int control_band_height = 100;
inline constexpr int window_width = base::picture_width;
inline constexpr int window_height = control_band_height + base::picture_height;

}  // namespace talvenor
