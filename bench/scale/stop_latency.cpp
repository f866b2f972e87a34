// stop_latency DOCUMENT...: how soon a stop request is met while a document is read and its
// word cloud made. For each document and each delay, a worker runs the whole job (reading,
// counting, layout, drawing, writing) with an interruption point that throws once a flag is
// set; the flag is set after the delay, and the time until the worker has unwound is printed.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "job/job.hpp"
#include "platform/utf8_path.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct StopRequest {};

double milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

const char* const kStageNames[] = {"setting up", "reading", "making the cloud", "writing",
                                   "finished"};

constexpr int kStages = 5;

struct Outcome {
  bool stopped = false;
  int stage = 0;             // where the stop was met, an index into kStageNames
  double to_throw_ms = 0;    // from the request to the interruption point's throw
  double to_unwound_ms = 0;  // from the request until the job's every object is gone
  double job_ms = 0;         // from the start to the end of the job
  std::optional<std::string> failure;
  // The longest time between two interruption points (or a stage's start and its first one)
  // in each stage.
  std::array<double, kStages> gap_ms{};
};

class StopLatencyRun {
 public:
  // Sets the stop flag `delay` after the start; a run without a delay is never stopped.
  Outcome run(const std::string& document, std::optional<Clock::duration> delay) {
    const auto started = Clock::now();
    std::thread worker([&] { job(document); });
    if (delay) {
      std::this_thread::sleep_for(*delay);
      requested_at_ = Clock::now();
      stop_.store(true);
    }
    worker.join();
    outcome_.job_ms = milliseconds(Clock::now() - started);
    return outcome_;
  }

  // Sets the stop flag as the job enters `stage`: the reading starts as the cloud's fonts are
  // sought, so a stop there shows whether the job waits for them.
  Outcome run_stopped_on_entering(const std::string& document, talvenor::JobStage stage) {
    stop_on_entering_ = stage;
    return run(document, std::nullopt);
  }

 private:
  void interruption_point() {
    const auto now = Clock::now();
    double& gap = outcome_.gap_ms[static_cast<std::size_t>(stage_)];
    gap = std::max(gap, milliseconds(now - last_point_));
    last_point_ = now;
    if (!stop_.load()) return;
    outcome_.to_throw_ms = milliseconds(now - requested_at_.load());
    throw StopRequest{};
  }

  // Ends the stretch of the stage before (a stage may call no interruption point at all).
  void enter_stage(talvenor::JobStage entered) {
    const int stage = static_cast<int>(entered);
    const auto now = Clock::now();
    if (stage > 0) {
      double& gap = outcome_.gap_ms[static_cast<std::size_t>(stage_)];
      gap = std::max(gap, milliseconds(now - last_point_));
    }
    stage_ = stage;
    last_point_ = now;
    if (stop_on_entering_ == entered) {
      requested_at_ = now;
      stop_.store(true);
    }
  }

  void job(const std::string& document) {
    const talvenor::JobHooks hooks{[this] { interruption_point(); },
                                   [this](talvenor::JobStage stage) { enter_stage(stage); }};
    last_point_ = Clock::now();
    try {
      const auto picture = std::filesystem::temp_directory_path() / "talvenor_stop_latency.jpg";
      outcome_.failure = talvenor::run_job({document, picture}, hooks).failure;
    } catch (const StopRequest&) {
      outcome_.stopped = true;
      outcome_.to_unwound_ms = milliseconds(Clock::now() - requested_at_.load());
    }
    outcome_.stage = stage_;
  }

  std::optional<talvenor::JobStage> stop_on_entering_;
  std::atomic<bool> stop_{false};
  std::atomic<Clock::time_point> requested_at_{Clock::time_point::max()};
  Clock::time_point last_point_{};
  int stage_ = 0;
  Outcome outcome_;
};

// Stop moments: at once and a few fixed ones early (a CLEAR right after BEGIN meets the job
// while its fonts are still opening), then spread over the whole job down to its last percent,
// so that counting, layout, drawing and writing are each hit.
std::vector<Clock::duration> stop_moments(double job_ms) {
  std::vector<Clock::duration> moments;
  for (const int ms : {0, 1, 3, 10, 50, 200, 500, 1000}) {
    if (ms < job_ms) moments.push_back(std::chrono::milliseconds(ms));
  }
  for (const double fraction : {0.3, 0.5, 0.7, 0.8, 0.9, 0.95, 0.98, 0.99, 0.995}) {
    moments.push_back(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(job_ms * fraction)));
  }
  std::sort(moments.begin(), moments.end());
  return moments;
}

void print_gaps(const std::string& name, const Outcome& whole) {
  std::printf("%s: the whole job takes %.0f ms; longest stretch without a stop check:",
              name.c_str(), whole.job_ms);
  for (int stage = 0; stage < kStages - 1; ++stage) {
    std::printf(" %s %.1f ms%s", kStageNames[stage], whole.gap_ms[static_cast<std::size_t>(stage)],
                stage + 2 < kStages ? "," : "\n");
  }
}

// One stopped run's line; `worst` keeps the longest time to the job's end.
void print_stopped(const char* label, double at_ms, const Outcome& outcome, double& worst) {
  if (!outcome.stopped) {
    std::printf("  %10.0f %-18s %s\n", at_ms, "(the job had ended)", label);
    return;
  }
  worst = std::max(worst, outcome.to_unwound_ms);
  std::printf("  %10.0f %-18s %10.1f %12.1f %s\n", at_ms, kStageNames[outcome.stage],
              outcome.to_throw_ms, outcome.to_unwound_ms, label);
}

void print_header() {
  std::printf("  %10s %-18s %10s %12s\n", "stop at ms", "stop met while", "throw ms", "unwound ms");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stop_latency DOCUMENT...\n");
    return 2;
  }
  double worst = 0;
  // The process's first job, stopped as its reading starts: nothing is warm, the font
  // configuration is still loading.
  constexpr auto reading = talvenor::JobStage::reading;
  std::printf("the first job of the process (%s), stopped as its reading starts:\n", argv[1]);
  print_header();
  print_stopped("(cold)", 0, StopLatencyRun().run_stopped_on_entering(argv[1], reading), worst);
  for (int i = 1; i < argc; ++i) {
    const std::string name =
        talvenor::platform::path_to_utf8(talvenor::platform::path_from_utf8(argv[i]).filename());
    const Outcome whole = StopLatencyRun().run(argv[i], std::nullopt);
    if (whole.failure) {
      std::fprintf(stderr, "stop_latency: %s\n", whole.failure->c_str());
      return 1;
    }
    print_gaps(name, whole);
    print_header();
    print_stopped("(as the reading starts)", 0,
                  StopLatencyRun().run_stopped_on_entering(argv[i], reading), worst);
    for (const Clock::duration moment : stop_moments(whole.job_ms)) {
      print_stopped("", milliseconds(moment), StopLatencyRun().run(argv[i], moment), worst);
    }
  }
  std::printf("worst time from a stop request to the job's end: %.1f ms\n", worst);
  return 0;
}
