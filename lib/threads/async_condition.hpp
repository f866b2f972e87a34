#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace talvenor::threads {

using ThreadId = std::uint64_t;

// A condition that one thread places on another, which meets it at its next
// interruption point.
enum class Condition {
  exit,  // end quietly, unwinding as on a failure
};

// Thrown on a job thread that meets the exit condition. It derives from no standard
// exception class, so code that handles ordinary failures lets it pass.
struct ThreadExit {};

// Places `condition` on the running job thread with identity `id`, or withdraws a pending
// one when `condition` is empty. Answers how many threads it reached.
std::size_t set_async_condition(ThreadId id, std::optional<Condition> condition);

// Whether a job thread with identity `id` is still running its body.
bool is_running(ThreadId id);

// On a job thread: meets a pending condition (throws ThreadExit for the exit condition).
// Anywhere else it does nothing.
void interruption_point();

}  // namespace talvenor::threads
