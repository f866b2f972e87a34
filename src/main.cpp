#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "jpeg/jpeg_file.hpp"
#include "platform/taskbar.hpp"
#include "platform/termination.hpp"
#include "window/word_cloud_tool.hpp"

namespace {

// Ends the process at once: job threads may be deep in their work and are not waited for,
// and no destructor runs that a job could still be using. A picture a job was still
// writing is removed, so no half-written file is left behind.
[[noreturn]] void end_process(int status) {
  talvenor::jpeg::remove_files_in_flight();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int main() {
  try {
    // Before any thread starts: a request to end from outside also removes what is being written.
    talvenor::platform::on_termination_request(talvenor::jpeg::remove_files_in_flight);
    talvenor::platform::keep_inner_windows_off_the_taskbar();
    auto tool = std::make_unique<talvenor::WordCloudTool>();
    tool->window_init();
    end_process(0);  // before the tool's destructor could take the window down
  } catch (const std::exception& error) {
    std::fprintf(stderr, "talvenor: %s\n", error.what());
  }
  end_process(1);
}
