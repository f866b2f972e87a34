#pragma once

namespace talvenor::base {

// The word-cloud picture every job makes, in pixels; the window's drawing area has this size too.
inline constexpr int picture_width = 600;
inline constexpr int picture_height = 700;

}  // namespace talvenor::base
