/*
 * Measures text by running Tk's font measure command and reading the answer as an integer.
 */
#include "tk/font.hpp"

#include <string>

#include "tk/tcl_error.hpp"

namespace talvenor::tk {

int text_width(Interpreter& interp, const Obj& font, std::string_view utf8) {
  const Obj answer = interp.call({"font", "measure", font, utf8});
  int pixels = 0;
  // With a null interpreter a failed conversion leaves the result alone; the error quotes the
  // answer instead.
  if (Tcl_GetIntFromObj(nullptr, answer.get(), &pixels) != TCL_OK) {
    throw TclError("font measure answered " + answer.str());
  }
  return pixels;
}

}  // namespace talvenor::tk
