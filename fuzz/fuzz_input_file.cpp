/*
 * Writes each fuzz input to one temporary file whose path is fixed when it is built, and checks
 * that reader output is well-formed UTF-8. Any failure aborts the run, so the fuzzer records the
 * input.
 */
#include "fuzz_input_file.hpp"

#include <cstdlib>
#include <fstream>
#include <random>

#include "base/utf8.hpp"

namespace talvenor::fuzz {

// The random number makes it unlikely that separate processes share a file.
FuzzInputFile::FuzzInputFile(const std::string& extension)
    : path_(std::filesystem::temp_directory_path() /
            ("talvenor_fuzz_" + std::to_string(std::random_device{}()) + extension)) {}

FuzzInputFile::~FuzzInputFile() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

const std::filesystem::path& FuzzInputFile::write(const std::uint8_t* data,
                                                  std::size_t size) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
  return path_;
}

void require_well_formed_utf8(std::string_view text) {
  std::string copy(text);
  char* end = base::keep_well_formed_utf8(copy.data(), copy.data() + copy.size(), copy.data());
  // A kept length shorter than the input's means some bytes were not well-formed.
  if (static_cast<std::size_t>(end - copy.data()) != text.size()) std::abort();
}

}  // namespace talvenor::fuzz
