#pragma once

#include <filesystem>
#include <system_error>

namespace talvenor::platform {

// Makes the system write the file's data through to the disk (fsync, or FlushFileBuffers on
// Windows), so a rename that follows never leaves an empty or partial file after a crash.
// Answers the system's error, or none.
std::error_code sync_file(const std::filesystem::path& file);

}  // namespace talvenor::platform
