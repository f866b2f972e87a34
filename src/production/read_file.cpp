/*
 * Reads the chosen document's text, letting a stop request cut the read short at interruption
 * points.
 */
#include "documents/read_document.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {

std::string WordCloudTool::read_file(const std::optional<std::string>& file) const {
  return documents::read_document(file, threads::interruption_point);
}

}  // namespace talvenor
