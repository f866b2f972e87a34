#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvenor::testing {

// All bytes of a file; throws when it cannot be read.
std::string read_bytes(const std::filesystem::path& path);
// Makes the file `path` hold exactly `bytes`; throws when it cannot be written.
void write_bytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace talvenor::testing
