/*
 * Sends UTF-8 text to standard output or error. On Windows, when the handle is a console, the C
 * stream is flushed first; the text is then converted to UTF-16 and written with WriteConsoleW in
 * pieces that never split a surrogate pair. Otherwise, and on other systems, the bytes go through
 * the C stream and are flushed.
 */
#include "platform/console_output.hpp"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <string_view>
#endif

namespace talvenor::platform {
namespace {

bool write_bytes(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The stream is flushed even after a short write, and the result is false if either the write or
  // the flush fell short.
  return std::fflush(stream) == 0 && written;
}

#ifdef _WIN32
std::wstring wide(std::string_view utf8) {
  // MultiByteToWideChar rejects a zero length, so empty text returns an empty string at once.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

bool write_to_console(HANDLE console, std::string_view utf8) {
  const std::wstring text = wide(utf8);
  std::size_t done = 0;
  constexpr std::size_t most_at_once = 8192;  // consoles take a bounded amount at once
  while (done < text.size()) {
    const DWORD chunk = static_cast<DWORD>(
        console_piece_length(std::wstring_view(text).substr(done), most_at_once));
    DWORD written = 0;
    // A call that reports zero units written would make this loop spin forever, so it counts as a
    // failure.
    if (!WriteConsoleW(console, text.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool write_to(DWORD which, std::FILE* stream, std::string_view utf8) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  // With no console mode the handle is a file, a pipe or missing, and the bytes go out unchanged.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return write_bytes(stream, utf8);
  }
  std::fflush(stream);  // whatever the C library still holds comes first
  return write_to_console(handle, utf8);
}
#endif

}  // namespace

#ifdef _WIN32
bool write_standard_output(std::string_view utf8) {
  return write_to(STD_OUTPUT_HANDLE, stdout, utf8);
}
bool write_standard_error(std::string_view utf8) {
  return write_to(STD_ERROR_HANDLE, stderr, utf8);
}
#else
bool write_standard_output(std::string_view utf8) { return write_bytes(stdout, utf8); }
bool write_standard_error(std::string_view utf8) { return write_bytes(stderr, utf8); }
#endif

}  // namespace talvenor::platform
