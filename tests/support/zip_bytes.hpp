#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>

namespace talvenor::testing {

// Fails a test archive's construction with the step that went wrong.
inline void check_zip_step(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("building a test zip failed: ") + what);
}

// All bytes that a libzip source holds, such as the buffer an archive was written into.
inline std::string zip_source_bytes(zip_source_t* source) {
  check_zip_step(zip_source_open(source) == 0, "reopen");
  std::string bytes;
  char buffer[1 << 14];
  zip_int64_t got;
  while ((got = zip_source_read(source, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  zip_source_close(source);
  check_zip_step(got == 0, "read back");
  return bytes;
}

}  // namespace talvenor::testing
