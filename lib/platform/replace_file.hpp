#pragma once

#include <filesystem>
#include <system_error>

namespace talvenor::platform {

// Moves `from` onto `to`, replacing any file there in one step: readers see the old file or
// the new, never a mix. On Windows a file that another program (a viewer, a virus scanner, a
// second writer's own replacement) holds open cannot be replaced for that moment, so the move
// is retried for up to about a second before `error` is set (std::errc::device_or_resource_busy
// when the file is still held open).
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to,
                  std::error_code& error);

}  // namespace talvenor::platform
