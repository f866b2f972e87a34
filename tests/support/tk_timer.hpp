#pragma once

#include <tcl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace talvenor::testing {

// Runs `work` on the window thread after `ms` milliseconds, from whatever event loop is
// running then (the main loop, or the nested loop of a modal dialog).
inline void after(int ms, std::function<void()> work) {
  auto owned = std::make_unique<std::function<void()>>(std::move(work));
  Tcl_CreateTimerHandler(
      ms,
      [](ClientData data) {
        std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
        (*work)();
      },
      owned.release());
}

// Calls `ready` every few milliseconds until it answers true, then runs `work`.
inline void when(std::function<bool()> ready, std::function<void()> work) {
  after(10, [ready = std::move(ready), work = std::move(work)]() mutable {
    if (ready()) {
      work();
    } else {
      when(std::move(ready), std::move(work));
    }
  });
}

// Serves window events until `done` answers true or `limit` has passed; answers `done()`.
inline bool pump_until(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

// Serves window events for `span`, as the event loop would meanwhile.
inline void pump_for(std::chrono::milliseconds span) {
  const auto deadline = std::chrono::steady_clock::now() + span;
  pump_until([deadline] { return std::chrono::steady_clock::now() >= deadline; }, span * 2);
}

}  // namespace talvenor::testing
