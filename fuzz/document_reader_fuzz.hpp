#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/document_error.hpp"
#include "fuzz_input_file.hpp"

namespace talvenor::fuzz {

// One input for a document reader: `read` is given the input written to `input`, and what it
// returns must be well-formed UTF-8; a clear refusal is a right answer for bad bytes.
template <class Read>
int fuzz_document_reader(const FuzzInputFile& input, Read read, const std::uint8_t* data,
                         std::size_t size) {
  try {
    require_well_formed_utf8(read(input.write(data, size)));
  } catch (const documents::DocumentError&) {
  }
  return 0;
}

}  // namespace talvenor::fuzz
