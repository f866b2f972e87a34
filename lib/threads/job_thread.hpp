#pragma once

#include <functional>
#include <memory>

#include "threads/async_condition.hpp"

namespace talvenor::threads {
namespace detail {
struct Slot;
}

// A background thread that nobody waits for and that does not keep the program alive.
// While its body runs, conditions can be placed on it by its identity.
class JobThread {
 public:
  // Starts `body` on a new thread. Whatever ends the body, a ThreadExit or any other
  // exception, ends only that thread.
  static std::shared_ptr<const JobThread> start(std::function<void()> body);

  ThreadId id() const { return id_; }

 private:
  explicit JobThread(ThreadId id) : id_(id) {}
  static void start_detached(ThreadId id, std::shared_ptr<detail::Slot> slot,
                             std::function<void()> body);
  ThreadId id_;
};

}  // namespace talvenor::threads
