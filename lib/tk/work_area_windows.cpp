/*
 * Reads the Windows work area of the primary monitor and turns its edges into a position and a
 * size.
 */
#include <windows.h>

#include "tk/work_area.hpp"

namespace talvenor::tk {

std::optional<ScreenArea> work_area(Interpreter&) {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return std::nullopt;
  return ScreenArea{static_cast<int>(area.left), static_cast<int>(area.top),
                    static_cast<int>(area.right - area.left),
                    static_cast<int>(area.bottom - area.top)};
}

}  // namespace talvenor::tk
