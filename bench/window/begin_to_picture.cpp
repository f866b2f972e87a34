// begin_to_picture [RUNS]: presses BEGIN in the real window for a 300 KB Chinese text, RUNS
// times (5 unless given), and prints for each press the time until the picture is on disk and
// until it is shown in the drawing area. The first press is the first job of the process and
// comes once the warm-up the window starts with has ended, as it has by the time a user has
// chosen a document; the median of the later presses is what each further BEGIN costs. Needs an X
// display (Xvfb will do):
//   cmake --build --preset dev --target begin_to_picture
//   Xvfb :9 & DISPLAY=:9 build/dev/bench/window/begin_to_picture 11

#include <tcl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "corpus/corpus.hpp"
#include "job/job_warm_up.hpp"
#include "platform/utf8_path.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// Serves window events until `done` answers true; false after a minute.
bool pump_until(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    if (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT) == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  return true;
}

struct Press {
  double on_disk = 0;
  double on_screen = 0;
  double cpu = 0;  // of the whole process, the job's thread and the window's: what a busy
                   // machine's other work inflates far less than the wall time
};

double cpu_milliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

Press press_begin(talvenor::WordCloudTool& tool, const fs::path& picture) {
  fs::remove(picture);
  const talvenor::tk::Photo* shown_before = tool.image.get();
  const auto start = Clock::now();
  const double cpu_start = cpu_milliseconds();
  tool.window.call({".begin", "invoke"});
  Press press;
  const bool finished = pump_until([&] {
    if (press.on_disk == 0 && fs::exists(picture))
      press.on_disk = milliseconds(Clock::now() - start);
    return tool.image && tool.image.get() != shown_before &&
           !talvenor::threads::is_running(tool.begin_th->id());
  });
  if (!finished) throw std::runtime_error("The job did not end within a minute.");
  tool.window.call({"update", "idletasks"});  // the drawing area redrawn with the picture
  press.on_screen = milliseconds(Clock::now() - start);
  press.cpu = cpu_milliseconds() - cpu_start;
  return press;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const int runs = argc > 1 ? std::max(2, std::stoi(argv[1])) : 5;
    const fs::path folder = fs::temp_directory_path() / "talvenor_begin_to_picture";
    fs::create_directories(folder);
    fs::current_path(folder);
    const fs::path document = folder / "zh.txt";
    std::ofstream(document, std::ios::binary) << talvenor::bench::chinese_text(300 * 1024);

    const auto started = Clock::now();
    talvenor::WordCloudTool tool;
    tool.build_window();  // what window_init does before its loop
    tool.window.update();
    tool.prepare_for_jobs();
    const double shown = milliseconds(Clock::now() - started);
    // A user chooses a document before pressing BEGIN, which takes a second at the least: by
    // then the warm-up the window started with has ended.
    talvenor::wait_for_job_warm_up({});
    std::printf("window shown after %.1f ms, its warm-up ended after %.1f ms\n", shown,
                milliseconds(Clock::now() - started));
    pump_until([&] { return Clock::now() - started > std::chrono::seconds(1); });
    tool.file_name = document.string();
    tool.file_name_var.set(document.string());
    std::vector<double> later_disk, later_screen, later_cpu;
    for (int run = 1; run <= runs; ++run) {
      const Press press =
          press_begin(tool, folder / talvenor::platform::path_from_utf8("zh_词云.jpg"));
      std::printf("BEGIN %d: picture on disk %.1f ms, on screen %.1f ms, cpu %.1f ms\n", run,
                  press.on_disk, press.on_screen, press.cpu);
      if (run > 1) {
        later_disk.push_back(press.on_disk);
        later_screen.push_back(press.on_screen);
        later_cpu.push_back(press.cpu);
      }
    }
    std::printf("later BEGINs, median: on disk %.1f ms, on screen %.1f ms, cpu %.1f ms\n",
                median(later_disk), median(later_screen), median(later_cpu));
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "begin_to_picture: %s\n", error.what());
    return 1;
  }
}
