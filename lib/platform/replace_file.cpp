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
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_ACCESS_DENIED:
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

// Replacing a file that another program holds open (without letting others delete it) is
// refused as "access denied", as a lack of permission is; opening it for deletion tells them
// apart.
bool held_open_by_another_program(const std::filesystem::path& file) {
  const HANDLE handle =
      CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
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
    const bool maybe_held_open =
        failure == ERROR_ACCESS_DENIED || failure == ERROR_SHARING_VIOLATION;
    if (!maybe_held_open || attempt == attempts) {
      error = portable_error(
          maybe_held_open && held_open_by_another_program(to) ? ERROR_SHARING_VIOLATION : failure);
      return;
    }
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
