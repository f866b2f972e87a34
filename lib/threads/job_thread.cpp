#include "threads/job_thread.hpp"

#include <thread>

#include "threads/thread_registry.hpp"

namespace talvenor::threads {

std::shared_ptr<const JobThread> JobThread::start(std::function<void()> body) {
  // Registered before the thread runs, so that a condition placed right after the start
  // is never lost.
  auto [id, slot] = detail::register_thread();
  std::shared_ptr<const JobThread> handle(new JobThread(id));
  try {
    start_detached(id, std::move(slot), std::move(body));
  } catch (...) {
    detail::unregister_thread(id);
    throw;
  }
  return handle;
}

void JobThread::start_detached(ThreadId id, std::shared_ptr<detail::Slot> slot,
                               std::function<void()> body) {
  std::thread([id, slot = std::move(slot), body = std::move(body)]() mutable {
    {
      detail::CurrentSlot current(std::move(slot));
      try {
        body();
      } catch (...) {
        // A stop, or a failure the body did not handle itself: either way only this
        // thread ends, never the program.
      }
    }
    detail::unregister_thread(id);
  }).detach();
}

}  // namespace talvenor::threads
