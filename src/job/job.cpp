#include "job/job.hpp"

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <system_error>

#include "base/picture_size.hpp"
#include "job/document_words.hpp"
#include "job/failure_sentence.hpp"
#include "job/job_warm_up.hpp"
#include "job/output_name.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The caller's interruption point, remembering whether it threw: what it throws is a stop,
// never a failure of the job.
class StopWatch {
 public:
  explicit StopWatch(const base::Interruption& point) : point_(point) {}

  void operator()() {
    if (!point_) return;
    try {
      point_();
    } catch (...) {
      stopped_ = true;
      throw;
    }
  }
  bool stopped() const { return stopped_; }

 private:
  const base::Interruption& point_;
  bool stopped_ = false;
};

// The font the cloud draws with and why fonts before it were passed over; throws the fonts'
// failure when none could be opened.
void note_fonts(const wordcloud::WordCloud& cloud, JobOutcome& outcome) {
  outcome.font = cloud.font_path();
  outcome.font_problems = cloud.font_problems();
}

// About how long the document's text is: its file's size (0 when it cannot be told, as
// reading will then say).
std::uint64_t expected_text_bytes(const std::optional<std::string>& document) {
  if (!document) return 0;
  std::error_code error;
  const std::uintmax_t size =
      std::filesystem::file_size(platform::path_from_utf8(*document), error);
  return error ? 0 : size;
}

void steps(const Job& job, const JobHooks& hooks, StopWatch& stop, JobOutcome& outcome) {
  const auto enter = [&hooks, &stop](JobStage stage) {
    stop();
    if (hooks.entering) hooks.entering(stage);
  };
  const auto start = Clock::now();
  enter(JobStage::setting_up);
  wait_for_job_warm_up([&stop] { stop(); });
  // The fonts are found and opened while the document is read and its words are counted.
  wordcloud::WordCloud cloud(
      job_font_file, base::picture_width, base::picture_height, [&stop] { stop(); },
      wordcloud::FontOpening::beside);

  try {
    enter(JobStage::reading);
    const auto reading = Clock::now();
    DocumentWords words(job.document, expected_text_bytes(job.document), [&stop] { stop(); });
    outcome.ms.read = milliseconds_since(reading);
    enter(JobStage::making_the_cloud);
    words.draw_in(cloud);
  } catch (...) {
    // A stop comes first, then a font failure, then the document's own failure, as they
    // would one after the other.
    if (!stop.stopped()) note_fonts(cloud, outcome);
    throw;
  }
  note_fonts(cloud, outcome);
  outcome.ms.cloud = cloud.timings();

  enter(JobStage::writing);
  const auto writing = Clock::now();
  cloud.to_file(job.picture);
  outcome.ms.write = milliseconds_since(writing);

  enter(JobStage::finished);
  outcome.picture = job.picture;
  outcome.words = cloud.words();
  outcome.dropped = cloud.dropped();
  outcome.ms.total = milliseconds_since(start);
}

}  // namespace

std::filesystem::path picture_in(const std::filesystem::path& folder,
                                 const std::optional<std::string>& document) {
  return folder / platform::path_from_utf8(wordcloud::output_name(document.value_or("")));
}

JobOutcome run_job(const Job& job, const JobHooks& hooks) {
  StopWatch stop(hooks.interruption_point);
  JobOutcome outcome;
  try {
    steps(job, hooks, stop, outcome);
  } catch (...) {
    if (stop.stopped()) throw;
    outcome.failure = failure_sentence(std::current_exception(), job.document);
  }
  return outcome;
}

}  // namespace talvenor
