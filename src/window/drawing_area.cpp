#include "window/word_cloud_tool.hpp"

#include "window/window_design.hpp"

namespace talvenor {

tk::Widget WordCloudTool::new_canvas() {
  tk::Widget area(window.interp(), window.unique_path("canvas"));
  window.call({"canvas", area.path()});
  return area;
}

void WordCloudTool::set_up_drawing_area(const tk::Widget& area) {
  window.call({"place", area.path(), "-anchor", "nw", "-x", 0, "-y", scale.px(control_band_height),
               "-width", scale.px(base::picture_width), "-height", scale.px(base::picture_height)});
  area.call({"configure", "-relief", "raised", "-background", "lightgrey"});
}

void WordCloudTool::replace_drawing_area() {
  canvas.destroy();
  // Window work handed over for the old area must not land on the new one.
  window.thread().rebind();
  canvas = new_canvas();
  set_up_drawing_area(canvas);
}

}  // namespace talvenor
