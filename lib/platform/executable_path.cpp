/*
 * Finds the running program's own file, from the module name on Windows or from /proc/self/exe
 * elsewhere. A program that sits in runtime/bin/ is mapped to the Talvenor.exe launcher two
 * folders up, when that file exists.
 */
#include "platform/executable_path.hpp"

#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace talvenor::platform {

#ifdef _WIN32
std::filesystem::path executable_path() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the name was cut off, so the buffer doubles and the
    // call repeats: 260 returned from a buffer of 260 means trying again with 520.
    if (length < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}
#else
std::filesystem::path executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}
#endif

std::filesystem::path started_program(const std::filesystem::path& program) {
  const std::filesystem::path bin = program.parent_path();
  const std::filesystem::path runtime = bin.parent_path();
  if (bin.filename() != "bin" || runtime.filename() != "runtime") return program;
  std::filesystem::path launcher = runtime.parent_path() / "Talvenor.exe";
  std::error_code error;
  return std::filesystem::is_regular_file(launcher, error) ? launcher : program;
}

}  // namespace talvenor::platform
