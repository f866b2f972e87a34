#pragma once

#include <exception>
#include <optional>
#include <string>

namespace talvenor {

// The one sentence that tells the user why the job on `document` (a UTF-8 path, std::nullopt
// when none was chosen) failed with `error`. Every kind of failure a job can meet is worded
// here.
std::string failure_sentence(const std::exception_ptr& error,
                             const std::optional<std::string>& document);

}  // namespace talvenor
