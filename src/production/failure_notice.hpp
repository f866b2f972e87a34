#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace talvenor {

// What a failed job tells the user, in plain words, for the failure `error` of the job on
// `document`; empty when there is nothing to tell (the window went, or its drawing area
// was replaced).
std::string failure_notice(const std::exception_ptr& error,
                           const std::optional<std::string>& document);

// The failure sentence `english` of a job whose picture was to go in `picture_folder` as the
// drawing area shows it: in Chinese, then in English (bilingual_notice).
std::string drawn_notice(const std::string& english, const std::filesystem::path& picture_folder);

}  // namespace talvenor
