#include <exception>

#include "job/job.hpp"
#include "production/failure_notice.hpp"
#include "production/job_drawing.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::wordcloud(const std::optional<std::string>& file,
                              const std::filesystem::path& working_directory) {
  tk::WindowThread& window_thread = window.thread();
  // The waiting text and any notice that replaces it belong to the area current now.
  const tk::WindowThread::Binding area = window_thread.binding();
  std::string notice;
  try {
    window_thread.hand_over_bound([this] { draw_waiting_text(canvas, scale); }, area);
    const JobOutcome outcome =
        run_job({file, picture_in(working_directory, file)}, {threads::interruption_point, {}});
    if (!outcome.failure) {
      place_image(outcome.picture);
      return;
    }
    notice = *outcome.failure;
  } catch (const threads::ThreadExit&) {
    throw;  // a stop: the job ends quietly, leaving the area as CLEAR made it
  } catch (...) {
    notice = failure_notice(std::current_exception(), file);
  }
  if (notice.empty()) return;
  notice = drawn_notice(notice, working_directory);
  try {
    window_thread.hand_over_bound([this, &notice] { draw_notice(canvas, scale, notice); }, area);
  } catch (...) {
    // The area or the window has gone meanwhile; nobody is left to tell.
  }
}

}  // namespace talvenor
