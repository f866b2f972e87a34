#include <filesystem>
#include <system_error>

#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::begin() {
  auto begin_confirm = [this] {
    replace_drawing_area();
    // The job gets its own copies: later choices do not change its document, and the
    // output directory is fixed now, while no file dialog can be looking elsewhere.
    const std::optional<std::string> document = file_name;
    // Should the working directory have gone, "." stays, and writing there will say so.
    std::error_code gone;
    std::filesystem::path working_directory = std::filesystem::current_path(gone);
    if (gone) working_directory = ".";
    begin_th = threads::JobThread::start(
        [this, document, working_directory] { wordcloud(document, working_directory); });
  };
  make_button(".begin", "BEGIN", 0.3, "begin_confirm", begin_confirm);
}

}  // namespace talvenor
