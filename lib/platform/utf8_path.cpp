/*
 * Converts between UTF-8 text and std::filesystem::path by copying the bytes through
 * std::u8string, and takes the last component from a path given as text.
 */
#include "platform/utf8_path.hpp"

namespace talvenor::platform {

std::filesystem::path path_from_utf8(std::string_view utf8) {
  // A char8_t string makes the path constructor read the bytes as UTF-8 instead of in the locale's
  // narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string path_to_utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string_view file_name_part(std::string_view utf8_path) {
#ifdef _WIN32
  constexpr std::string_view separators = "/\\";
#else
  constexpr std::string_view separators = "/";
#endif
  // Example: "a/b/c.txt" has its last slash at 3, giving "c.txt"; a trailing separator, as in
  // "a/", gives an empty part.
  const auto last = utf8_path.find_last_of(separators);
  return last == std::string_view::npos ? utf8_path : utf8_path.substr(last + 1);
}

}  // namespace talvenor::platform
