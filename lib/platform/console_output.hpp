#pragma once

#include <string_view>

namespace talvenor::platform {

// Writes UTF-8 text to the standard output or error. On a Windows console, which would read
// the bytes in its own code page, the text is written as the characters it stands for (any
// byte that is not UTF-8 showing as U+FFFD); to a file or a pipe, and on other systems, its
// bytes go unchanged. Returns false when the text could not be written.
bool write_standard_output(std::string_view utf8);
bool write_standard_error(std::string_view utf8);

}  // namespace talvenor::platform
