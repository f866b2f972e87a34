#include <exception>

#include "platform/utf8_path.hpp"
#include "production/failure_notice.hpp"
#include "production/job_drawing.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"
#include "wordcloud/output_name.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor {

void WordCloudTool::wordcloud(const std::optional<std::string>& file,
                              const std::filesystem::path& working_directory) {
  tk::WindowThread& window_thread = window.thread();
  // The waiting text and any notice that replaces it belong to the area current now.
  const tk::WindowThread::Binding area = window_thread.binding();
  try {
    window_thread.hand_over_bound([this] { draw_waiting_text(canvas); }, area);
    threads::interruption_point();
    wordcloud::WordCloud renderer("FZSTK.TTF", 600, 700, threads::interruption_point);
    threads::interruption_point();
    renderer.generate(read_file(file));
    threads::interruption_point();
    const std::filesystem::path picture =
        working_directory / platform::path_from_utf8(wordcloud::output_name(file.value_or("")));
    renderer.to_file(picture);
    threads::interruption_point();
    place_image(picture);
  } catch (const threads::ThreadExit&) {
    throw;  // a stop: the job ends quietly, leaving the area as CLEAR made it
  } catch (...) {
    const std::string notice = failure_notice(std::current_exception(), file);
    if (notice.empty()) return;
    try {
      window_thread.hand_over_bound([this, &notice] { draw_notice(canvas, notice); }, area);
    } catch (...) {
      // The area or the window has gone meanwhile; nobody is left to tell.
    }
  }
}

}  // namespace talvenor
