#include "platform/replace_file.hpp"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#endif

namespace talvenor::platform {

#ifdef _WIN32
namespace {

// The portable condition for the failures a replacement meets, so callers can word them.
std::error_code portable_error(DWORD failure) {
  switch (failure) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    default:
      return {static_cast<int>(failure), std::system_category()};
  }
}

}  // namespace

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to,
                  std::error_code& error) {
  constexpr int attempts = 100;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
      error.clear();
      return;
    }
    const DWORD failure = GetLastError();
    error = portable_error(failure);
    const bool held_open = failure == ERROR_ACCESS_DENIED || failure == ERROR_SHARING_VIOLATION;
    if (!held_open || attempt == attempts) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
#else
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to,
                  std::error_code& error) {
  std::filesystem::rename(from, to, error);
}
#endif

}  // namespace talvenor::platform
