#pragma once

#include <optional>

#include "tk/interpreter.hpp"

namespace talvenor::tk {

// A rectangle of the screen, in pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The part of the screen that windows may cover, the screen less its taskbars and panels, as
// the windowing system reports it for the screen of `interp`'s main window: Windows' work
// area, or the desktop's _NET_WORKAREA on X. std::nullopt when the system reports none (an X
// server without a desktop). The answer is the system's, unchecked.
std::optional<ScreenArea> work_area(Interpreter& interp);

}  // namespace talvenor::tk
