#pragma once

#include <memory>
#include <optional>

#include "threads/job_thread.hpp"

namespace talvenor {

// Places a stop request on the job `thread` and returns at once. Fails when given no
// thread, and as _async_raise fails.
void stop_thread(const std::shared_ptr<const threads::JobThread>& thread);

// Places `exctype` on the running job thread `tid` (withdraws a pending one when empty).
// Fails with "invalid thread id" when no running job has that identity; should it reach
// more than one, it withdraws it from all of them and fails with a system error.
void _async_raise(threads::ThreadId tid, std::optional<threads::Condition> exctype);

}  // namespace talvenor
