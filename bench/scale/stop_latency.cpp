// stop_latency DOCUMENT...: how soon a stop request is met while a document is read and its
// word cloud made. For each document and each delay, a worker runs the whole job (reading,
// counting, layout, drawing, writing) with an interruption point that throws once a flag is
// set; the flag is set after the delay, and the time until the worker has unwound is printed.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"
#include "wordcloud/word_cloud.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct StopRequest {};

double milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

const char* const kStageNames[] = {"setting up", "reading", "making the cloud", "writing",
                                   "finished"};

struct Outcome {
  bool stopped = false;
  int stage = 0;             // where the stop was met, an index into kStageNames
  double to_throw_ms = 0;    // from the request to the interruption point's throw
  double to_unwound_ms = 0;  // from the request until the job's every object is gone
  double gap_ms = 0;         // the longest time between two interruption points in the run
};

class StopLatencyRun {
 public:
  Outcome run(const std::string& document, std::chrono::milliseconds delay) {
    std::thread worker([&] { job(document); });
    std::this_thread::sleep_for(delay);
    requested_at_ = Clock::now();
    stop_.store(true);
    worker.join();
    return outcome_;
  }

 private:
  void interruption_point() {
    const auto now = Clock::now();
    if (last_point_ != Clock::time_point{}) {
      outcome_.gap_ms = std::max(outcome_.gap_ms, milliseconds(now - last_point_));
    }
    last_point_ = now;
    if (!stop_.load()) return;
    outcome_.to_throw_ms = milliseconds(now - requested_at_.load());
    throw StopRequest{};
  }

  void job(const std::string& document) {
    const std::function<void()> point = [this] { interruption_point(); };
    try {
      stage_ = 0;
      talvenor::wordcloud::WordCloud cloud("FZSTK.TTF", 600, 700, point);
      stage_ = 1;
      const std::string text = talvenor::documents::read_document(document, point);
      stage_ = 2;
      cloud.generate(text);
      stage_ = 3;
      cloud.to_file(std::filesystem::temp_directory_path() / "talvenor_stop_latency.jpg");
      stage_ = 4;
    } catch (const StopRequest&) {
      outcome_.stopped = true;
      outcome_.to_unwound_ms = milliseconds(Clock::now() - requested_at_.load());
    }
    outcome_.stage = stage_;
  }

  std::atomic<bool> stop_{false};
  std::atomic<Clock::time_point> requested_at_{Clock::time_point::max()};
  Clock::time_point last_point_{};
  int stage_ = 0;
  Outcome outcome_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stop_latency DOCUMENT...\n");
    return 2;
  }
  const int delays_ms[] = {50, 200, 500, 1000, 2000, 4000, 8000};
  double worst = 0;
  std::printf("%-28s %8s %-18s %10s %12s %12s\n", "document", "delay", "stop met while", "throw ms",
              "unwound ms", "max gap ms");
  for (int i = 1; i < argc; ++i) {
    const std::string name =
        talvenor::platform::path_to_utf8(talvenor::platform::path_from_utf8(argv[i]).filename());
    for (const int delay : delays_ms) {
      const Outcome outcome = StopLatencyRun().run(argv[i], std::chrono::milliseconds(delay));
      if (!outcome.stopped) {
        std::printf("%-28s %8d %-18s\n", name.c_str(), delay, "(the job had ended)");
        break;
      }
      worst = std::max(worst, outcome.to_unwound_ms);
      std::printf("%-28s %8d %-18s %10.1f %12.1f %12.1f\n", name.c_str(), delay,
                  kStageNames[outcome.stage], outcome.to_throw_ms, outcome.to_unwound_ms,
                  outcome.gap_ms);
    }
  }
  std::printf("worst time from a stop request to the job's end: %.1f ms\n", worst);
  return 0;
}
