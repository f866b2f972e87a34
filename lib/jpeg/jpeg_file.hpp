#pragma once

#include <cstdint>
#include <filesystem>

#include "base/interruption.hpp"

#include "base/image.hpp"

namespace talvenor::jpeg {

// Files larger than this are refused by read_file.
inline constexpr std::uint64_t max_file_bytes = std::uint64_t{256} * 1024 * 1024;

// Encodes `image` and writes it atomically: into a temporary file of its own in the target's
// directory, synced to the disk, then renamed over `target`, so a reader never sees a
// half-written picture, a crash leaves the old picture or the new one, and two writers of one
// name never mix. `interruption_point` is called before the rename; if it (or
// anything else) throws, the temporary is removed and `target` is left as it was. Failures
// throw JpegError naming the file.
void write_file(const std::filesystem::path& target, const base::Image& image,
                const base::Interruption& interruption_point = {});

// Reads and decodes a JPEG file of at most max_file_bytes. Throws JpegError naming the file.
base::Image read_file(const std::filesystem::path& path);

// Removes the temporaries of writes still under way; those writes then fail. Thread-safe.
// The program calls it while ending with jobs still running, so no stray temporary is left.
void remove_files_in_flight() noexcept;

}  // namespace talvenor::jpeg
