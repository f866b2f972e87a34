#include <cstddef>
#include <cstdint>

#include "documents/document_error.hpp"
#include "documents/read_document.hpp"
#include "fuzz_input_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const talvenor::fuzz::FuzzInputFile input(".doc");
  try {
    talvenor::fuzz::require_well_formed_utf8(
        talvenor::documents::read_word_2003_xml(input.write(data, size)));
  } catch (const talvenor::documents::DocumentError&) {
    // A clear refusal is a right answer for bad bytes.
  }
  return 0;
}
