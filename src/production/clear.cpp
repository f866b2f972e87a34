#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::clear() {
  auto clear_confirm = [] {};
  make_button(".clear", "CLEAR", 0.5, "clear_confirm", clear_confirm);
}

}  // namespace talvenor
