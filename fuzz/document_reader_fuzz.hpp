#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "documents/document_error.hpp"
#include "documents/read_document.hpp"
#include "fuzz_input_file.hpp"

namespace talvenor::fuzz {

// One input for a document reader: `read` is given the input written to `input` and the
// TextPieces its text goes to, and each piece must be well-formed UTF-8; a clear refusal is a
// right answer for bad bytes.
template <class Read>
int fuzz_document_reader(const FuzzInputFile& input, Read read, const std::uint8_t* data,
                         std::size_t size) {
  const documents::TextPieces take = [](std::string_view piece) {
    require_well_formed_utf8(piece);
  };
  try {
    read(input.write(data, size), take);
  } catch (const documents::DocumentError&) {
  }
  return 0;
}

}  // namespace talvenor::fuzz
