/*
 * Turns failed file operations into short lowercase reasons and builds the one-sentence "Could not
 * <action> <name>: <reason>." messages. A stream failure is explained by clearing errno before the
 * operation and reading it back afterwards.
 */
#include "jpeg/file_failure.hpp"

#include <cctype>
#include <cerrno>

#include "platform/utf8_path.hpp"

namespace talvenor::jpeg {
namespace {

// The reason follows a colon in the middle of a sentence, so its first letter is lowered. The cast
// to unsigned char keeps negative char values out of tolower.
std::string lowercase_first(std::string text) {
  if (!text.empty()) {
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  }
  return text;
}

}  // namespace

std::string plain_reason(const std::error_code& error) {
  using std::errc;
  // Comparing with errc goes through error_condition equivalence, so system_category codes from
  // the OS match as well as generic ones.
  if (error == errc::permission_denied || error == errc::operation_not_permitted) {
    return "permission denied";
  }
  if (error == errc::no_such_file_or_directory) return "no such file or directory";
  if (error == errc::not_a_directory) return "a part of its folder path is not a folder";
  if (error == errc::is_a_directory) return "a folder has that name";
  if (error == errc::no_space_on_device) return "disk full";
  if (error == errc::read_only_file_system) return "the disk is read-only";
  if (error == errc::filename_too_long) return "the name is too long";
  if (error == errc::too_many_files_open || error == errc::too_many_files_open_in_system) {
    return "too many files are open";
  }
  if (error == errc::device_or_resource_busy) return "another program has it open";
  if (error == errc::text_file_busy) return "the file is in use";
  // Any other error falls back to the library's own message.
  return lowercase_first(error.message());
}

std::error_code last_stream_error() {
  // errno is read at once because any later library call may overwrite it.
  const int recorded = errno;
  // Zero means the stream failed without recording a system error, for example a short write.
  if (recorded == 0) return std::make_error_code(std::errc::io_error);
  return {recorded, std::generic_category()};
}

void clear_stream_error() { errno = 0; }

std::string file_failure(std::string_view action, const std::filesystem::path& path,
                         std::string_view reason) {
  std::string message = "Could not ";
  message += action;
  message += ' ';
  // Only the file name appears, not its folders.
  message += platform::path_to_utf8(path.filename());
  message += ": ";
  message += reason;
  message += '.';
  return message;
}

}  // namespace talvenor::jpeg
