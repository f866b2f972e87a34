/*
 * Loads a library through the system loader, LoadLibraryW on Windows and dlopen elsewhere, and
 * looks up its symbols by name. load either wraps the handle or sets `why` and returns nothing.
 */
#include "platform/shared_library.hpp"

#ifdef _WIN32
#include <windows.h>

#include "platform/utf8_path.hpp"
#else
#include <dlfcn.h>
#endif

namespace talvenor::platform {

#ifdef _WIN32
std::optional<SharedLibrary> SharedLibrary::load(const std::string& file_name, std::string& why) {
  // The UTF-8 name becomes a wide path, so names outside the local code page still load.
  HMODULE handle = LoadLibraryW(path_from_utf8(file_name).c_str());
  if (handle == nullptr) {
    why = "Windows error " + std::to_string(GetLastError());
    return std::nullopt;
  }
  return SharedLibrary(handle);
}

void* SharedLibrary::address_of(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}
#else
std::optional<SharedLibrary> SharedLibrary::load(const std::string& file_name, std::string& why) {
  // RTLD_NOW resolves every symbol at load time, so a missing one fails here rather than at a
  // later call.
  void* handle = dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    why = reason != nullptr ? reason : "no reason given";
    return std::nullopt;
  }
  return SharedLibrary(handle);
}

void* SharedLibrary::address_of(const char* name) const { return dlsym(handle_, name); }
#endif

}  // namespace talvenor::platform
