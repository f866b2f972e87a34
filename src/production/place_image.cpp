#include <memory>

#include "jpeg/jpeg_file.hpp"
#include "production/resampled_picture.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

// The picture as the drawing area shows it: the file's own pixels at the design's 100%.
base::Image shown_picture(const base::Image& picture, const WindowScale& scale) {
  if (scale.factor == 1) return picture;
  return resampled(picture, scale.px(picture.width), scale.px(picture.height));
}

}  // namespace

void WordCloudTool::place_image(const std::filesystem::path& file) {
  const base::Image picture = shown_picture(jpeg::read_file(file), scale);
  threads::interruption_point();
  window.thread().hand_over_bound([this, &picture] {
    auto photo =
        std::make_unique<tk::Photo>(window.interp(), picture.width, picture.height, picture.rgb);
    image = std::move(photo);
    canvas.call({"create", "image", 0, 0, "-anchor", "nw", "-image", image->name()});
  });
}

}  // namespace talvenor
