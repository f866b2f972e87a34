#pragma once

#include <cstdint>
#include <filesystem>

namespace talvenor::fonts {

// What a file was when it was looked at, enough to tell later, at the cost of one status call,
// that it has appeared, gone or changed.
struct FileStamp {
  std::filesystem::path path;
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};

  bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_of(const std::filesystem::path& path);

// Whether the file is still as `stamp` saw it.
bool unchanged(const FileStamp& stamp);

}  // namespace talvenor::fonts
