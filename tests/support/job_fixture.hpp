/*
 * Gives each test a built word-cloud window whose current directory is a private temporary folder,
 * so files it writes by relative path land there and go with the folder. SetUp switches the
 * directory before building the window, and TearDown switches it back. The helpers press buttons
 * through Tcl and set the chosen file directly, bypassing the dialog. They also poll the job
 * thread while serving window events, and read back canvas items and the pictures and temporaries
 * left in the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "jpeg/jpeg_file.hpp"
#include "platform/utf8_path.hpp"
#include "support/temporary_folder.hpp"
#include "support/tk_timer.hpp"
#include "threads/async_condition.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor::testing {

// A built window whose working directory is a fresh folder of its own, with helpers to
// press its buttons and to watch its jobs.
class JobFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_directory = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    tool.build_window();
    tool.window.update();
  }
  void TearDown() override { std::filesystem::current_path(previous_directory); }

  void press(const char* button) { tool.window.call({button, "invoke"}); }
  void choose(const std::string& path) {
    tool.file_name = path;
    tool.file_name_var.set(path);
  }
  std::string write_text(const std::string& name, const std::string& text) {
    return platform::path_to_utf8(temporary.write(name, text));
  }
  // A plain-text document large enough that its job runs for a good while.
  std::string write_long_text(const std::string& name) {
    // Stops once the text reaches 24,000,000 bytes; each piece is 45 to 47 bytes, and i % 997
    // cycles through 997 distinct cloud words.
    std::string text;
    for (int i = 0; text.size() < 24'000'000; ++i) {
      text += "cloud" + std::to_string(i % 997) + " river mountain lantern harbour meadow ";
    }
    return write_text(name, text);
  }
  // False when no job thread was ever made; otherwise asks whether that thread's id is still
  // running.
  bool job_running() const { return tool.begin_th && threads::is_running(tool.begin_th->id()); }
  bool wait_for_job_end() {
    // Events are served while waiting, so callbacks the job posts to the window thread still run;
    // false after 60 seconds.
    return pump_until([this] { return !job_running(); }, std::chrono::seconds(60));
  }
  std::vector<std::string> canvas_items(const char* type) {
    std::vector<std::string> texts;
    const std::string items = tool.canvas.call({"find", "all"}).str();
    // Ids come space-separated and the last has no space after it, so find gives npos there and
    // min caps end at the size; an empty list gives no items.
    for (std::size_t start = 0; start < items.size();) {
      const std::size_t end = std::min(items.find(' ', start), items.size());
      const std::string item = items.substr(start, end - start);
      if (tool.canvas.call({"type", item}).str() == type) {
        texts.push_back(std::string(type) == "text"
                            ? tool.canvas.call({"itemcget", item, "-text"}).str()
                            : tool.canvas.call({"itemcget", item, "-image"}).str());
      }
      start = end + 1;
    }
    return texts;
  }
  std::vector<std::string> files_here() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = platform::path_to_utf8(entry.path().filename());
      // Only pictures and temporaries are kept, in directory order.
      if (name.ends_with(".jpg") || name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
  }

  // Declared before folder, which refers into it, and before tool, which is therefore destroyed
  // first.
  const TemporaryFolder temporary;
  const std::filesystem::path& folder = temporary.path();
  std::filesystem::path previous_directory;
  WordCloudTool tool;
};

}  // namespace talvenor::testing
