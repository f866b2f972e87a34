#include "job/job_warm_up.hpp"

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "base/picture_size.hpp"
#include "job/job.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor {
namespace {

// Han and Latin letters: the word rules, the dictionary and the faces for both are used once.
// No kana: MeCab is opened only for a text that needs it.
constexpr std::string_view warm_up_text = "春天 春天的花 spring";

void warm_up() {
  try {
    wordcloud::WordCloud cloud(job_font_file, base::picture_width, base::picture_height);
    cloud.generate(warm_up_text);
  } catch (...) {
    // What failed here fails again in the job, which tells the user.
  }
}

struct WarmUp {
  std::mutex mutex;
  std::shared_future<void> done;
};

WarmUp& the_warm_up() {
  // Never destroyed: its thread may still be at work while the process ends.
  static WarmUp* const instance = new WarmUp;
  return *instance;
}

}  // namespace

void start_job_warm_up() {
  WarmUp& state = the_warm_up();
  const std::lock_guard lock(state.mutex);
  if (state.done.valid()) return;
  std::packaged_task<void()> task(warm_up);
  state.done = task.get_future().share();
  std::thread(std::move(task)).detach();
}

void wait_for_job_warm_up(const base::Interruption& interruption_point) {
  std::shared_future<void> done;
  {
    WarmUp& state = the_warm_up();
    const std::lock_guard lock(state.mutex);
    done = state.done;
  }
  if (!done.valid()) return;
  while (done.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
    if (interruption_point) interruption_point();
  }
}

}  // namespace talvenor
