#pragma once

#include <tcl.h>

#include <functional>
#include <memory>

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

}  // namespace talvenor::testing
