/*
 * Reads the screen's facts from Tk, rescales its named fonts for a window scale and builds the
 * window's geometry string. scale_fonts changes Tk's global scaling, so it affects every font and
 * widget measured afterwards.
 */
#include "window/scaled_window.hpp"

#include <tcl.h>

#include <cmath>
#include <vector>

#include "tk/tcl_error.hpp"
#include "window/window_design.hpp"

namespace talvenor {
namespace {

// Tk's scaling counts pixels per point; the design assumes 96 pixels per inch, 72 points per inch.
constexpr double kDesignPixelsPerPoint = 96.0 / 72.0;

double number(const tk::Obj& answer) {
  double value = 0;
  // With no interpreter given, a bad value leaves no message in Tk and becomes a thrown TclError.
  if (Tcl_GetDoubleFromObj(nullptr, answer.get(), &value) != TCL_OK) {
    throw tk::TclError("not a number: " + answer.str());
  }
  return value;
}

std::vector<tk::Obj> list_elements(const tk::Obj& list) {
  int count = 0;
  Tcl_Obj** elements = nullptr;
  if (Tcl_ListObjGetElements(nullptr, list.get(), &count, &elements) != TCL_OK) {
    throw tk::TclError("not a list: " + list.str());
  }
  std::vector<tk::Obj> objects;
  objects.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) objects.push_back(tk::Obj::adopt(elements[i]));
  return objects;
}

}  // namespace

ScreenReport screen_report(tk::Interpreter& interp) {
  // Screen sizes are truncated to whole pixels.
  return {number(interp.call({"tk", "scaling"})),
          static_cast<int>(number(interp.call({"winfo", "screenwidth", "."}))),
          static_cast<int>(number(interp.call({"winfo", "screenheight", "."}))),
          tk::work_area(interp)};
}

void scale_fonts(tk::Interpreter& interp, const WindowScale& scale) {
  // At factor 1 Tk's own scaling is left as it is.
  if (scale.factor == 1) return;
  // Factor 1.5 sets 2.0 pixels per point, so fonts sized in points grow with it.
  interp.call({"tk", "scaling", kDesignPixelsPerPoint * scale.factor});
  for (const tk::Obj& font : list_elements(interp.call({"font", "names"}))) {
    const double size = number(interp.call({"font", "configure", font, "-size"}));
    // A negative size is in pixels, which Tk's scaling does not touch, so it is multiplied itself:
    // -12 at factor 1.5 becomes -18.
    if (size < 0) {
      interp.call(
          {"font", "configure", font, "-size", static_cast<int>(std::lround(size * scale.factor))});
    }
  }
}

std::string window_geometry(const WindowScale& scale) {
  std::string geometry =
      std::to_string(scale.px(window_width)) + "x" + std::to_string(scale.px(window_height));
  // Without a frame only the size is given, leaving the position to the window manager.
  if (scale.frame) {
    geometry += "+" + std::to_string(scale.frame->x) + "+" + std::to_string(scale.frame->y);
  }
  return geometry;
}

}  // namespace talvenor
