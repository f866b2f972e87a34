#pragma once

#include <string>

#include "tk/widget.hpp"

namespace talvenor {

// "It is in process / Please wait..." centred a little above the middle of the area.
void draw_waiting_text(const tk::Widget& area);
// Replaces the waiting text with a short notice of what went wrong.
void draw_notice(const tk::Widget& area, const std::string& notice);

}  // namespace talvenor
