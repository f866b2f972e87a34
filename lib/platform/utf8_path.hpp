#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvenor::platform {

// Paths cross the program's boundaries as UTF-8 text; these turn such text into a
// std::filesystem::path (wide on Windows) and back without going through the locale.
std::filesystem::path path_from_utf8(std::string_view utf8);
std::string path_to_utf8(const std::filesystem::path& path);

// The last part of a path given as text: what follows its last folder separator ("/", and on
// Windows "\\" as well), or the whole text when it has none.
std::string_view file_name_part(std::string_view utf8_path);

}  // namespace talvenor::platform
