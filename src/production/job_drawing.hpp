#pragma once

#include <string>

#include "tk/widget.hpp"
#include "window/window_scale.hpp"

namespace talvenor {

// "It is in process / Please wait..." centred a little above the middle of the area, which
// is drawn at `scale`.
void draw_waiting_text(const tk::Widget& area, const WindowScale& scale);
// Replaces the waiting text with a short notice of what went wrong.
void draw_notice(const tk::Widget& area, const WindowScale& scale, const std::string& notice);

}  // namespace talvenor
