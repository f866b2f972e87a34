#pragma once

#include <string>

#include "tk/interpreter.hpp"
#include "window/window_scale.hpp"

namespace talvenor {

// What Tk reports of the screen of `interp`'s main window.
ScreenReport screen_report(tk::Interpreter& interp);

// Makes every font follow `scale`, before any widget uses one: Tk's scaling for the sizes in
// points, and the named fonts whose sizes are in pixels multiplied by the factor. At the
// design's 100% nothing changes.
void scale_fonts(tk::Interpreter& interp, const WindowScale& scale);

// The window's geometry at `scale`: "600x800" at 100%, and the place of its frame when it was
// shrunk to fit the work area.
std::string window_geometry(const WindowScale& scale);

}  // namespace talvenor
