#pragma once

#include <cstddef>

namespace talvenor::platform {

// Asks the system to give the pages of [start, start + bytes) their memory now, in one call,
// before they are written. Fresh memory otherwise costs a fault on the first write to each
// page, which on some machines (virtual ones above all) is dearer than the writing itself.
// Only a hint: where the system has no such call, or refuses, nothing happens.
void commit_before_writing(void* start, std::size_t bytes);

}  // namespace talvenor::platform
