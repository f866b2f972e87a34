#pragma once

#include <memory>
#include <string>

#include "tk/interpreter.hpp"
#include "tk/widget.hpp"
#include "window/window_scale.hpp"

namespace talvenor {

// "It is in process / Please wait..." centred a little above the middle of the area, which
// is drawn at `scale`.
void draw_waiting_text(const tk::Widget& area, const WindowScale& scale);
// Replaces the waiting text with a short notice of what went wrong.
void draw_notice(const tk::Widget& area, const WindowScale& scale, const std::string& notice);

// Keeps the fonts of the waiting text and the notices open while it lives, or until the main
// window goes, whichever comes first. Tk closes a font once nothing on screen uses it, and
// every BEGIN draws on a new area: each would otherwise look its font up again (a font match of
// about a millisecond, the first one far longer).
class JobDrawingFonts {
 public:
  explicit JobDrawingFonts(tk::Interpreter& interp);
  ~JobDrawingFonts();
  JobDrawingFonts(const JobDrawingFonts&) = delete;
  JobDrawingFonts& operator=(const JobDrawingFonts&) = delete;

 private:
  struct Held;  // Tk's handles, kept out of this header with Tk's and X's own
  std::unique_ptr<Held> held_;
};

}  // namespace talvenor
