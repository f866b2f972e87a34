#include "job/job.hpp"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <system_error>

#include "base/picture_size.hpp"
#include "documents/read_document.hpp"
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

// Whether the document takes long enough to read that finding and opening the fonts on a
// thread of their own meanwhile saves time: for a small one, the thread costs more than that.
bool large_document(const std::optional<std::string>& document) {
  constexpr std::uintmax_t large_bytes = std::uintmax_t{1} << 20;
  if (!document) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(platform::path_from_utf8(*document), error);
  return !error && size >= large_bytes;
}

void steps(const Job& job, const JobHooks& hooks, StopWatch& stop, JobOutcome& outcome) {
  const auto enter = [&hooks, &stop](JobStage stage) {
    stop();
    if (hooks.entering) hooks.entering(stage);
  };
  const auto start = Clock::now();
  enter(JobStage::setting_up);
  wait_for_job_warm_up([&stop] { stop(); });
  // The fonts of a large document are found and opened while it is read. Should the
  // interruption point throw meanwhile, the future waits for them as it goes.
  auto setting_up = std::async(
      large_document(job.document) ? std::launch::async : std::launch::deferred, [&stop] {
        return std::make_unique<wordcloud::WordCloud>(job_font_file, base::picture_width,
                                                      base::picture_height, [&stop] { stop(); });
      });

  enter(JobStage::reading);
  const auto reading = Clock::now();
  std::string text;
  std::exception_ptr reading_failure;
  try {
    text = documents::read_document(job.document, [&stop] { stop(); });
  } catch (...) {
    reading_failure = std::current_exception();
  }
  outcome.ms.read = milliseconds_since(reading);
  // A stop comes first, then a font failure, then the document's failure, as they would one
  // after the other.
  if (reading_failure && stop.stopped()) std::rethrow_exception(reading_failure);
  const std::unique_ptr<wordcloud::WordCloud> cloud = setting_up.get();
  outcome.font = cloud->font_path();
  outcome.font_problems = cloud->font_problems();
  if (reading_failure) std::rethrow_exception(reading_failure);

  enter(JobStage::making_the_cloud);
  cloud->generate(text);
  outcome.ms.cloud = cloud->timings();

  enter(JobStage::writing);
  const auto writing = Clock::now();
  cloud->to_file(job.picture);
  outcome.ms.write = milliseconds_since(writing);

  enter(JobStage::finished);
  outcome.picture = job.picture;
  outcome.words = cloud->words();
  outcome.dropped = cloud->dropped();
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
