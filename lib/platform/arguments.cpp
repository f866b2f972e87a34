/*
 * Gives the command line as UTF-8 strings. On Windows it splits the wide command line again and
 * converts each piece, falling back to argv if that fails. Elsewhere it copies argv.
 */
#include "platform/arguments.hpp"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <filesystem>

#include "platform/utf8_path.hpp"
#endif

namespace talvenor::platform {

#ifdef _WIN32
std::vector<std::string> utf8_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(path_to_utf8(std::filesystem::path(wide[i])));
  // CommandLineToArgvW returns a single LocalAlloc block, so it is freed once, after every string
  // has been copied.
  LocalFree(wide);
  return arguments;
}
#else
std::vector<std::string> utf8_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}
#endif

}  // namespace talvenor::platform
