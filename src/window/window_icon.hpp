#pragma once

#include "tk/interpreter.hpp"

namespace talvenor {

// Gives the window, and every window the program opens after it, the program's own icon
// (packaging/icon, drawn by its make-icon).
void set_window_icon(tk::Interpreter& interp);

}  // namespace talvenor
