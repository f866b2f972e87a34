#include <memory>

#include "jpeg/jpeg_file.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::place_image(const std::filesystem::path& file) {
  const base::Image picture = jpeg::read_file(file);
  threads::interruption_point();
  window.thread().hand_over_bound([this, &picture] {
    auto photo =
        std::make_unique<tk::Photo>(window.interp(), picture.width, picture.height, picture.rgb);
    image = std::move(photo);
    canvas.call({"create", "image", 0, 0, "-anchor", "nw", "-image", image->name()});
  });
}

}  // namespace talvenor
