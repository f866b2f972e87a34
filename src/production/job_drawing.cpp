#include "production/job_drawing.hpp"

#include <tk.h>

namespace talvenor {
namespace {

constexpr const char* kWaitingTag = "waiting_text";

tk::Obj waiting_font() { return tk::Obj::list({"Times New Roman", 30, "bold"}); }
tk::Obj notice_font() { return tk::Obj::list({"Times New Roman", 16, "bold"}); }

}  // namespace

void draw_waiting_text(const tk::Widget& area, const WindowScale& scale) {
  area.call({"create", "text", scale.px(300), scale.px(320), "-anchor", "center", "-text",
             "It is in process\nPlease wait...", "-font", waiting_font(), "-tags", kWaitingTag});
}

void draw_notice(const tk::Widget& area, const WindowScale& scale, const std::string& notice) {
  area.call({"delete", kWaitingTag});
  area.call({"create", "text", scale.px(300), scale.px(320), "-anchor", "center", "-justify",
             "center", "-width", scale.px(520), "-text", notice, "-font", notice_font()});
}

JobDrawingFonts::JobDrawingFonts(tk::Interpreter& interp) {
  const Tk_Window main_window = Tk_MainWindow(interp.get());
  for (const tk::Obj& font : {waiting_font(), notice_font()}) {
    // A font Tk cannot open is left for the drawing itself to fail on.
    if (Tk_Font opened = Tk_AllocFontFromObj(interp.get(), main_window, font.get())) {
      fonts_.push_back(opened);
    } else {
      Tcl_ResetResult(interp.get());
    }
  }
}

JobDrawingFonts::~JobDrawingFonts() {
  for (const Tk_Font font : fonts_) Tk_FreeFont(font);
}

}  // namespace talvenor
