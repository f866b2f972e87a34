/*
 * Runs a program as a child process with fork and execve, captures its standard output and
 * standard error through two pipes, and kills it with SIGKILL once the watchdog's time has passed.
 * run_program turns the arguments and environment into C strings before forking, so the child, in
 * become_program, only changes folder, redirects and execs. The parent alternates between draining
 * both pipes and polling waitpid until the child ends or the deadline passes, then reads each pipe
 * to its end.
 */
#ifndef _WIN32

#include "render_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace talvenor::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  // Both ends belong to the object; closing an end sets it to -1, so no descriptor is closed
  // twice, and copying is deleted for the same reason.
  Pipe() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("could not make a pipe");
    read_end = ends[0];
    write_end = ends[1];
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void close_read() {
    if (read_end >= 0) close(read_end);
    read_end = -1;
  }
  void close_write() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
};

// Only async-signal-safe calls between fork and exec: everything is prepared beforehand.
[[noreturn]] void become_program(const char* program, char* const* argv, char* const* environment,
                                 const char* folder, bool remove_folder, int output_fd,
                                 int error_fd) {
  // Exit status 126 means the folder change, its removal or a redirection failed, and 127 that
  // execve itself returned; the parent sees either as exit_status.
  if (chdir(folder) != 0) _exit(126);
  // rmdir after chdir leaves the child standing in a folder that no longer exists.
  if (remove_folder && rmdir(folder) != 0) _exit(126);
  if (dup2(output_fd, 1) < 0 || dup2(error_fd, 2) < 0) _exit(126);
  execve(program, argv, environment);
  _exit(127);
}

// This process's environment, with LeakSanitizer told not to list the suppressions it used:
// under the sanitizers the program's standard error is then only what the program says.
std::vector<std::string> child_environment() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    variables.emplace_back(*variable);
    // Only an LSAN_OPTIONS already set is changed; without one, nothing is added.
    if (variables.back().starts_with("LSAN_OPTIONS=")) variables.back() += ":print_suppressions=0";
  }
  return variables;
}

// The pointers point into `strings`, which must stay unchanged until execve; the final null ends
// the list as execve requires.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Appends what the pipe holds now, waiting at most `wait_ms`; false once it is at its end.
bool drain(int fd, std::string& into, int wait_ms) {
  pollfd ready{fd, POLLIN, 0};
  // A timeout or a poll error counts as still open; only a read of 0 bytes, the end, or a failed
  // read closes the stream.
  if (poll(&ready, 1, wait_ms) <= 0) return true;
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(got));
  return true;
}

}  // namespace

ProgramRun run_program(const ProgramStart& start) {
  const std::string program = start.program.string();
  const std::string folder = start.working_folder.string();
  // argv[0] is the program's own path.
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  const std::vector<char*> argv = pointers_to(arguments);
  std::vector<std::string> environment = child_environment();
  const std::vector<char*> envp = pointers_to(environment);

  Pipe output;
  Pipe errors;
  const auto began = Clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("could not start " + program);
  if (child == 0) {
    become_program(program.c_str(), argv.data(), envp.data(), folder.c_str(),
                   start.remove_working_folder, output.write_end, errors.write_end);
  }
  // The parent's copies of the write ends must go, or the pipes would never reach their end and
  // the final drains would loop for ever.
  output.close_write();
  errors.close_write();

  ProgramRun run;
  const auto deadline = began + start.watchdog;
  int status = 0;
  bool output_open = true;
  bool errors_open = true;
  for (;;) {
    // Reading while the child runs keeps it from blocking on a full pipe.
    if (output_open) output_open = drain(output.read_end, run.output, 5);
    if (errors_open) errors_open = drain(errors.read_end, run.error_output, 5);
    // With both pipes at their end nothing waits in poll, so this sleep keeps the loop from
    // spinning on waitpid.
    if (!output_open && !errors_open) usleep(10000);
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      run.finished = true;
      break;
    }
    if (Clock::now() > deadline) {
      // The blocking waitpid reaps the killed child; finished stays false, and exit_status stays
      // -1 unless the child had already exited by itself.
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
  }
  while (output_open) output_open = drain(output.read_end, run.output, 1000);
  while (errors_open) errors_open = drain(errors.read_end, run.error_output, 1000);
  // The time counts from before the fork and includes the final drains.
  run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  return run;
}

}  // namespace talvenor::testing

#endif
