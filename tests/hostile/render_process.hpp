#pragma once

#ifndef _WIN32

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace talvenor::testing {

// How a run of a program ended.
struct ProgramRun {
  bool finished = false;  // it ended by itself before the watchdog killed it
  int exit_status = -1;   // its exit status, when it exited rather than died of a signal
  std::string output;
  std::string error_output;
  double seconds = 0;
};

struct ProgramStart {
  std::filesystem::path program;
  std::vector<std::string> arguments;  // each passed as one argument, never through a shell
  std::filesystem::path working_folder;
  // Removes the working folder once the program stands in it, so nothing can be made there.
  bool remove_working_folder = false;
  // Catches a hang, not a slow refusal: a sanitizer build on a busy machine takes several
  // times the seconds a bomb's refusal costs in an optimised one.
  std::chrono::seconds watchdog{60};
};

// Runs a program to its end, or kills it once the watchdog's time has passed. Its standard
// output and standard error are captured.
ProgramRun run_program(const ProgramStart& start);

}  // namespace talvenor::testing

#endif
