#include <cstddef>
#include <cstdint>

#include "document_reader_fuzz.hpp"
#include "documents/read_document.hpp"

// libolecf (20181231) loses a few directory entries when it opens a compound file whose
// directory tree is damaged; the loss is bounded and the library's own. Linked statically, its
// frames carry no library's name, so its functions' prefix names them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libolecf.so\nleak:libolecf_"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const talvenor::fuzz::FuzzInputFile input(".doc");
  return talvenor::fuzz::fuzz_document_reader(
      input,
      [](const auto& path, const auto& take) { talvenor::documents::read_word_binary(path, take); },
      data, size);
}
