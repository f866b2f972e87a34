#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::begin() {
  auto begin_confirm = [] {};
  make_button(".begin", "BEGIN", 0.3, "begin_confirm", begin_confirm);
}

}  // namespace talvenor
