#pragma once

namespace talvenor::testing {

// Thrown by test interruption points: a type no library knows anything about, so it must
// travel through them unchanged.
struct StopRequest {};

}  // namespace talvenor::testing
