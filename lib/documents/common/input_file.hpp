#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/interruption.hpp"

namespace talvenor::documents {

// `path` opened for reading bytes, or DocumentProblem saying plainly why it cannot be
// (missing, a folder, a pipe or device, not readable).
std::ifstream open_input_file(const std::filesystem::path& path);

// The number of bytes in the open file, read from the stream itself; the stream is left at
// its start.
std::uint64_t input_file_size(std::ifstream& in);

// The first `size` bytes of the file at `path`, or all of them when it is shorter.
std::string read_file_start(const std::filesystem::path& path, std::size_t size);

// All bytes of the file at `path`, read in pieces with `interruption_point` called between
// them. Throws DocumentProblem when the file cannot be opened, read or held in memory.
std::string read_whole_file(const std::filesystem::path& path,
                            const base::Interruption& interruption_point);

}  // namespace talvenor::documents
