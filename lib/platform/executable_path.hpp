#pragma once

#include <filesystem>

namespace talvenor::platform {

// The resolved path of the running program's own file, or an empty path when the
// system cannot tell.
std::filesystem::path executable_path();

}  // namespace talvenor::platform
