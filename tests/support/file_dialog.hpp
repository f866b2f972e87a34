#pragma once

#include <functional>
#include <string>

#include "support/tk_timer.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor::testing {

// Drives Tk's own file-open dialog through its widgets, as a user would.
class FileDialog {
 public:
  // Tk's own dialog is the one of X11; on Windows Tk shows the system's dialog, which has no
  // Tk widgets to drive (the end-to-end run of the program there goes through it instead).
#ifdef _WIN32
  static constexpr bool kDrivable = false;
#else
  static constexpr bool kDrivable = true;
#endif
  static constexpr const char* kNotDrivable =
      "the system's own file dialog has no Tk widgets to drive";

  static constexpr const char* kDialog = ".__tk_filedialog";
  static constexpr const char* kEntry = ".__tk_filedialog.contents.f2.ent";
  static constexpr const char* kOk = ".__tk_filedialog.contents.f2.ok";
  static constexpr const char* kCancel = ".__tk_filedialog.contents.f2.cancel";

  explicit FileDialog(WordCloudTool& tool) : tool_(tool) {}

  bool exists(const char* window) {
    return tool_.window.call({"winfo", "exists", window}).str() == "1";
  }
  bool open() {
    return exists(kDialog) && tool_.window.call({"winfo", "ismapped", kDialog}).str() == "1";
  }

  // Presses Load File and runs `drive` once the dialog shows; returns when the dialog closed.
  void load_file(std::function<void()> drive) {
    when([this] { return open(); }, std::move(drive));
    tool_.window.call({".load", "invoke"});
  }
  // Types `text` into the dialog's file name entry and presses `button`.
  void type_and_press(const std::string& text, const char* button = kOk) {
    tool_.window.call({kEntry, "delete", 0, "end"});
    tool_.window.call({kEntry, "insert", 0, text});
    tool_.window.call({button, "invoke"});
  }
  void choose(const std::string& path) {
    load_file([this, path] { type_and_press(path); });
  }
  void cancel() {
    load_file([this] { tool_.window.call({kCancel, "invoke"}); });
  }

 private:
  WordCloudTool& tool_;
};

}  // namespace talvenor::testing
