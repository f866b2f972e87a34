#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "tk/interpreter.hpp"
#include "tk/window_thread.hpp"

namespace talvenor::tk {

// The top-level window ".": the interpreter that holds it and the thread that runs it.
// Made on the thread that will run the event loop.
class MainWindow {
 public:
  MainWindow() = default;

  Interpreter& interp() { return interp_; }
  WindowThread& thread() { return thread_; }

  // Runs a command, as Interpreter::call does.
  Obj call(std::initializer_list<Obj> words) { return interp_.call(words); }
  // Processes every pending event and idle task ("update").
  void update() { interp_.call({"update"}); }
  // A widget path under "." that this window has never handed out before.
  std::string unique_path(std::string_view stem) {
    return "." + std::string(stem) + std::to_string(++paths_made_);
  }

 private:
  Interpreter interp_;
  WindowThread thread_;
  unsigned long long paths_made_ = 0;
};

}  // namespace talvenor::tk
