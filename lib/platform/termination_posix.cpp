#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/termination.hpp"

namespace talvenor::platform {
namespace {

bool started_ignored(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The termination signals the process is to heed; false when it was started ignoring all.
bool termination_signals(sigset_t& signals) {
  sigemptyset(&signals);
  bool any = false;
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    if (started_ignored(signal_number)) continue;
    sigaddset(&signals, signal_number);
    any = true;
  }
  return any;
}

// Lets the signal take its default action on this thread, so the process ends with the
// status a shell or parent expects of that signal.
[[noreturn]] void end_as_signalled(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  std::_Exit(128 + signal_number);
}

}  // namespace

void on_termination_request(void (*cleanup)() noexcept) {
  sigset_t signals;
  if (!termination_signals(signals)) return;
  if (const int error = pthread_sigmask(SIG_BLOCK, &signals, nullptr)) {
    throw std::system_error(error, std::generic_category(), "cannot hold back termination signals");
  }
  std::thread([signals, cleanup] {
    int signal_number = 0;
    if (sigwait(&signals, &signal_number) != 0) return;
    cleanup();
    end_as_signalled(signal_number);
  }).detach();
}

}  // namespace talvenor::platform
