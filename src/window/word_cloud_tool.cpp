#include "window/word_cloud_tool.hpp"

#include "job/job_warm_up.hpp"
#include "window/scaled_window.hpp"
#include "window/window_icon.hpp"

namespace talvenor {
namespace {

// Errors of command handlers end the handler only; the toolkit's report of them is
// replaced by silence, so no dialog ever reaches the user.
void silence_background_errors(tk::Interpreter& interp) {
  interp.create_command("talvenor_background_error", [](tk::CommandArgs) { return tk::Obj(); });
  interp.call({"interp", "bgerror", "", "talvenor_background_error"});
}

}  // namespace

WordCloudTool::WordCloudTool()
    : canvas(new_canvas()), file_name_var(window.interp(), "file_name_var") {
  silence_background_errors(window.interp());
}

void WordCloudTool::window_init() {
  build_window();
  // Once Tk is up and the window drawn, as every thread of the program starts: by the time
  // BEGIN is pressed, the first job costs what later ones do.
  window.update();
  prepare_for_jobs();
  window.thread().run_loop();
}

void WordCloudTool::prepare_for_jobs() {
  start_job_warm_up();
  job_drawing_fonts_.emplace(window.interp());
}

void WordCloudTool::build_window() {
  // The scale first: every font and place below follows it.
  scale = window_scale(screen_report(window.interp()));
  scale_fonts(window.interp(), scale);
  window.call({"wm", "geometry", ".", window_geometry(scale)});
  window.call({"wm", "resizable", ".", 0, 0});
  window.call({"wm", "title", ".", "Talvenor  --by Merrowick"});
  set_window_icon(window.interp());
  set_up_drawing_area(canvas);
  load();
  begin();
  clear();
  exit();
}

}  // namespace talvenor
