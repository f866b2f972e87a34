#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvenor::platform {

// Paths cross the program's boundaries as UTF-8 text; these turn such text into a
// std::filesystem::path (wide on Windows) and back without going through the locale.
std::filesystem::path path_from_utf8(std::string_view utf8);
std::string path_to_utf8(const std::filesystem::path& path);

}  // namespace talvenor::platform
