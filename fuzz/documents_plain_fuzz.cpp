/*
 * Fuzzes the plain-text reader: each input is read as a .txt file, and every text piece must be
 * well-formed UTF-8.
 */
#include <cstddef>
#include <cstdint>

#include "document_reader_fuzz.hpp"
#include "documents/read_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const talvenor::fuzz::FuzzInputFile input(".txt");
  return talvenor::fuzz::fuzz_document_reader(
      input,
      [](const auto& path, const auto& take) { talvenor::documents::read_plain_text(path, take); },
      data, size);
}
