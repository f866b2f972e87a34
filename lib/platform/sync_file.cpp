/*
 * Opens a file by path only to flush it to the disk, then closes it. Returns the system's error
 * code, or an empty one on success.
 */
#include "platform/sync_file.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace talvenor::platform {

#ifdef _WIN32
std::error_code sync_file(const std::filesystem::path& file) {
  // FlushFileBuffers needs a handle with write access. The file must already exist, and the
  // sharing flags let handles that are already open stay open.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return {static_cast<int>(GetLastError()), std::system_category()};
  std::error_code error;
  if (!FlushFileBuffers(handle)) error = {static_cast<int>(GetLastError()), std::system_category()};
  CloseHandle(handle);
  return error;
}
#else
std::error_code sync_file(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {errno, std::generic_category()};
  std::error_code error;
  // An fsync interrupted by a signal is retried. Any other failure is kept, and the descriptor is
  // still closed.
  while (::fsync(descriptor) != 0) {
    if (errno == EINTR) continue;
    error = {errno, std::generic_category()};
    break;
  }
  ::close(descriptor);
  return error;
}
#endif

}  // namespace talvenor::platform
