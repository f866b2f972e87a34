#pragma once

#include <optional>
#include <string>

namespace talvenor::platform {

// A shared library (a DLL on Windows) loaded when the program first needs it rather than bound
// at every start, and kept loaded until the process ends.
class SharedLibrary {
 public:
  // The library the system's loader finds by `file_name` (libzip.so.4, libzip.dll), or nothing,
  // with the system's reason in `why`, when it cannot be loaded.
  static std::optional<SharedLibrary> load(const std::string& file_name, std::string& why);

  // The library's function `name` as a pointer of type `Function`, or nullptr when it has none.
  template <typename Function>
  Function function(const char* name) const {
    return reinterpret_cast<Function>(address_of(name));
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* address_of(const char* name) const;

  void* handle_;
};

}  // namespace talvenor::platform
