/*
 * Records whether a file exists, its size and its modification time, and tells whether it changed
 * by comparing a fresh record with the stored one.
 */
#include "fonts/file_stamp.hpp"

#include <system_error>

namespace talvenor::fonts {

FileStamp stamp_of(const std::filesystem::path& path) {
  FileStamp stamp;
  stamp.path = path;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A missing or unreadable file keeps zeros, so its appearing later compares unequal.
  if (error || !std::filesystem::exists(status)) return stamp;
  stamp.exists = true;
  // Non-regular files keep size 0.
  if (std::filesystem::is_regular_file(status)) {
    stamp.size = std::filesystem::file_size(path, error);
    if (error) stamp.size = 0;
  }
  stamp.modified = std::filesystem::last_write_time(path, error);
  if (error) stamp.modified = {};
  return stamp;
}

bool unchanged(const FileStamp& stamp) { return stamp_of(stamp.path) == stamp; }

}  // namespace talvenor::fonts
