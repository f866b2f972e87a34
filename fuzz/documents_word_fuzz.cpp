#include <cstddef>
#include <cstdint>

#include "documents/document_error.hpp"
#include "documents/read_document.hpp"
#include "fuzz_input_file.hpp"

// libolecf (20181231) loses a few directory entries when it opens a compound file whose
// directory tree is damaged; the loss is bounded and the library's own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libolecf.so"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const talvenor::fuzz::FuzzInputFile input(".doc");
  try {
    talvenor::fuzz::require_well_formed_utf8(
        talvenor::documents::read_word_binary(input.write(data, size)));
  } catch (const talvenor::documents::DocumentError&) {
    // A clear refusal is a right answer for bad bytes.
  }
  return 0;
}
