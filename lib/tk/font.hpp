#pragma once

#include <string_view>

#include "tk/interpreter.hpp"
#include "tk/obj.hpp"

namespace talvenor::tk {

// The width in pixels of `utf8` on one line in `font` (any font description Tk accepts), as
// Tk measures it ("font measure"). Throws TclError for a font Tk cannot use.
int text_width(Interpreter& interp, const Obj& font, std::string_view utf8);

// The width of the average character that a widget's -width counts in: Tk's width of "0".
inline int average_char_width(Interpreter& interp, const Obj& font) {
  return text_width(interp, font, "0");
}

}  // namespace talvenor::tk
