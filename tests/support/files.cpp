/*
 * Reads and writes whole files as raw bytes for tests; each failure becomes a runtime_error that
 * names the path in UTF-8.
 */
#include "support/files.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/utf8_path.hpp"

namespace talvenor::testing {

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("could not read " + platform::path_to_utf8(path));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffer, so a write that fails only on flush still sets the failure
  // state checked next.
  out.close();
  if (!out) throw std::runtime_error("could not write " + platform::path_to_utf8(path));
}

}  // namespace talvenor::testing
