#pragma once

#include <filesystem>

namespace talvenor::platform {

// The resolved path of the running program's own file, or an empty path when the
// system cannot tell.
std::filesystem::path executable_path();

// The program the user started, given this program's own file `program`: the Windows folder
// keeps its programs in runtime/bin/ and the one users double-click, Talvenor.exe, at its top,
// which starts the one inside; when `program` lives so and that launcher is there, the
// launcher; otherwise `program` itself.
std::filesystem::path started_program(const std::filesystem::path& program);

}  // namespace talvenor::platform
