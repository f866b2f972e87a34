#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace talvenor::jpeg {

// A short plain reason for a failed file operation: "permission denied", "disk full", ...
std::string plain_reason(const std::error_code& error);

// The error the C library recorded for the last failed stream operation (errno), or a generic
// input/output error when it recorded none.
std::error_code last_stream_error();

// Clears the recorded error before a stream operation whose failure is to be explained.
void clear_stream_error();

// "Could not <action> <file name>: <reason>."
std::string file_failure(std::string_view action, const std::filesystem::path& path,
                         std::string_view reason);

}  // namespace talvenor::jpeg
