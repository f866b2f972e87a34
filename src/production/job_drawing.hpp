#pragma once

#include <string>
#include <vector>

#include "tk/interpreter.hpp"
#include "tk/widget.hpp"
#include "window/window_scale.hpp"

struct Tk_Font_;  // Tk's font handle, a Tk_Font, named here without Tk's and X's headers

namespace talvenor {

// "It is in process / Please wait..." centred a little above the middle of the area, which
// is drawn at `scale`.
void draw_waiting_text(const tk::Widget& area, const WindowScale& scale);
// Replaces the waiting text with a short notice of what went wrong.
void draw_notice(const tk::Widget& area, const WindowScale& scale, const std::string& notice);

// Keeps the fonts of the waiting text and the notices open while it lives. Tk closes a font
// once nothing on screen uses it, and every BEGIN draws on a new area: each would otherwise
// look its font up again (a font match of about a millisecond, the first one far longer).
class JobDrawingFonts {
 public:
  explicit JobDrawingFonts(tk::Interpreter& interp);
  ~JobDrawingFonts();
  JobDrawingFonts(const JobDrawingFonts&) = delete;
  JobDrawingFonts& operator=(const JobDrawingFonts&) = delete;

 private:
  std::vector<Tk_Font_*> fonts_;
};

}  // namespace talvenor
