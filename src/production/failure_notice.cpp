/*
 * Turns a failed job's exception into the sentence the user sees, and wraps a job's English
 * sentence in the bilingual notice, told whether the picture's folder is the started program's
 * own.
 */
#include "production/failure_notice.hpp"

#include <system_error>

#include "job/bilingual_notice.hpp"
#include "job/failure_sentence.hpp"
#include "platform/executable_path.hpp"
#include "tk/hand_over_error.hpp"

namespace talvenor {
namespace {

// Whether `folder` is the folder of the program the user started (Talvenor.exe's, on Windows).
bool is_program_folder(const std::filesystem::path& folder) {
  const std::filesystem::path program = platform::started_program(platform::executable_path());
  // An unknown program path never counts as the picture's folder.
  if (program.empty()) return false;
  std::error_code unknown;
  // With the error_code overload, a folder that is missing or cannot be compared yields false
  // instead of throwing.
  return std::filesystem::equivalent(folder, program.parent_path(), unknown);
}

}  // namespace

std::string failure_notice(const std::exception_ptr& error,
                           const std::optional<std::string>& document) {
  try {
    // Rethrowing lets the catch clauses sort the failure by its type.
    std::rethrow_exception(error);
  } catch (const tk::StaleBindingError&) {
    return {};
  } catch (const tk::LoopEndedError&) {
    return {};
  } catch (...) {
    // Every other failure, of any type, goes on to failure_sentence.
    return failure_sentence(std::current_exception(), document);
  }
}

std::string drawn_notice(const std::string& english, const std::filesystem::path& picture_folder) {
  return bilingual_notice(english, is_program_folder(picture_folder));
}

}  // namespace talvenor
