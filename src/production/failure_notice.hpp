#pragma once

#include <exception>
#include <optional>
#include <string>

namespace talvenor {

// What a failed job tells the user, in plain words, for the failure `error` of the job on
// `document`; empty when there is nothing to tell (the window went, or its drawing area
// was replaced).
std::string failure_notice(const std::exception_ptr& error,
                           const std::optional<std::string>& document);

}  // namespace talvenor
