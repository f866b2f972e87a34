#include "production/stop_thread.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::clear() {
  auto clear_confirm = [this] {
    try {
      stop_thread(begin_th);
    } catch (...) {
      // No job yet, the job has ended, or the request could not be placed: CLEAR still
      // empties the drawing area, and there is nothing to tell the user.
    }
    replace_drawing_area();
  };
  make_button(".clear", "CLEAR", 0.5, "clear_confirm", clear_confirm);
}

}  // namespace talvenor
