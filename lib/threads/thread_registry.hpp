#pragma once

#include <atomic>
#include <memory>

#include "threads/async_condition.hpp"

namespace talvenor::threads::detail {

// What a running job thread can be reached through.
struct Slot {
  std::atomic<int> pending{0};  // 0: none, otherwise 1 + the Condition
};

// Gives a new identity and a slot that set_async_condition reaches under it until
// unregister_thread.
std::pair<ThreadId, std::shared_ptr<Slot>> register_thread();
void unregister_thread(ThreadId id);

// Makes `slot` the calling thread's own for as long as the guard lives.
class CurrentSlot {
 public:
  explicit CurrentSlot(std::shared_ptr<Slot> slot);
  ~CurrentSlot();
  CurrentSlot(const CurrentSlot&) = delete;
  CurrentSlot& operator=(const CurrentSlot&) = delete;

 private:
  std::shared_ptr<Slot> slot_;
};

}  // namespace talvenor::threads::detail
