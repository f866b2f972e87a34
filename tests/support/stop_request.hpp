#pragma once

#include <functional>

namespace talvenor::testing {

// Thrown by test interruption points: a type no library knows anything about, so it must
// travel through them unchanged.
struct StopRequest {};

// An interruption point that throws StopRequest at its call number `stop_at`, counted from 0.
inline std::function<void()> stop_at_call(int stop_at) {
  return [calls = 0, stop_at]() mutable {
    if (calls++ == stop_at) throw StopRequest{};
  };
}

}  // namespace talvenor::testing
