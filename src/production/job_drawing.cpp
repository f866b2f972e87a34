/*
 * Draws the waiting text and the failure notices on a job's drawing area, and keeps their two
 * fonts open across areas. JobDrawingFonts opens both fonts once and registers a handler on Tk's
 * main window; the fonts are freed either when that window is destroyed or when the object goes,
 * whichever comes first, and a null main_window marks that the first has already happened.
 */
#include "production/job_drawing.hpp"

#include <tk.h>

#include <vector>

namespace talvenor {
namespace {

// draw_notice deletes by this tag, so only the waiting text is removed and nothing else on the
// area.
constexpr const char* kWaitingTag = "waiting_text";

// The constructor opens these same descriptions, so they must match what the drawings ask for.
tk::Obj waiting_font() { return tk::Obj::list({"Times New Roman", 30, "bold"}); }
tk::Obj notice_font() { return tk::Obj::list({"Times New Roman", 16, "bold"}); }

}  // namespace

void draw_waiting_text(const tk::Widget& area, const WindowScale& scale) {
  area.call({"create", "text", scale.px(300), scale.px(320), "-anchor", "center", "-text",
             "It is in process\nPlease wait...", "-font", waiting_font(), "-tags", kWaitingTag});
}

void draw_notice(const tk::Widget& area, const WindowScale& scale, const std::string& notice) {
  area.call({"delete", kWaitingTag});
  // The -width wraps a long notice into lines of at most 520 design pixels, centred.
  area.call({"create", "text", scale.px(300), scale.px(320), "-anchor", "center", "-justify",
             "center", "-width", scale.px(520), "-text", notice, "-font", notice_font()});
}

struct JobDrawingFonts::Held {
  Tk_Window main_window = nullptr;
  std::vector<Tk_Font> fonts;

  void release() {
    for (const Tk_Font font : fonts) Tk_FreeFont(font);
    // Clearing makes a second release free nothing.
    fonts.clear();
  }
  // Tk forgets its fonts with the main window: they are given back as it goes.
  static void on_main_window_event(ClientData data, XEvent* event) {
    // StructureNotifyMask also brings configure and map events; only destruction frees the fonts.
    if (event->type != DestroyNotify) return;
    auto* held = static_cast<Held*>(data);
    held->release();
    // A null window tells the destructor that the handler and the fonts are already gone.
    held->main_window = nullptr;
  }
};

JobDrawingFonts::JobDrawingFonts(tk::Interpreter& interp) : held_(std::make_unique<Held>()) {
  held_->main_window = Tk_MainWindow(interp.get());
  if (held_->main_window == nullptr) {
    // The failed lookup leaves an error in the interpreter's result; it is cleared and nothing is
    // held.
    Tcl_ResetResult(interp.get());
    return;
  }
  for (const tk::Obj& font : {waiting_font(), notice_font()}) {
    // A font Tk cannot open is left for the drawing itself to fail on.
    if (Tk_Font opened = Tk_AllocFontFromObj(interp.get(), held_->main_window, font.get())) {
      held_->fonts.push_back(opened);
    } else {
      Tcl_ResetResult(interp.get());
    }
  }
  // Held lives on the heap, so the address given as client data stays valid while the handler is
  // registered.
  Tk_CreateEventHandler(held_->main_window, StructureNotifyMask, Held::on_main_window_event,
                        held_.get());
}

JobDrawingFonts::~JobDrawingFonts() {
  if (held_->main_window == nullptr) return;
  // The handler is removed first so it can never run on a Held that is being torn down.
  Tk_DeleteEventHandler(held_->main_window, StructureNotifyMask, Held::on_main_window_event,
                        held_.get());
  held_->release();
}

}  // namespace talvenor
