/*
 * Places a stop request on a job thread through the async condition set on it.
 */
#include "production/stop_thread.hpp"

#include <stdexcept>
#include <system_error>

namespace talvenor {

void stop_thread(const std::shared_ptr<const threads::JobThread>& thread) {
  if (!thread) throw std::invalid_argument("no thread to stop");
  // The exit condition is what ends a stopped job.
  _async_raise(thread->id(), threads::Condition::exit);
}

void _async_raise(threads::ThreadId tid, std::optional<threads::Condition> exctype) {
  // The count is how many running job threads the request reached.
  const std::size_t reached = threads::set_async_condition(tid, exctype);
  if (reached == 0) throw std::invalid_argument("invalid thread id");
  if (reached > 1) {
    // An empty condition withdraws the request from every thread it reached before failing.
    threads::set_async_condition(tid, std::nullopt);
    throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                            "placing the stop request failed");
  }
}

}  // namespace talvenor
