#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"
#include "documents/plain/byte_source.hpp"

namespace talvenor::documents {

// The encoding to decode `bytes` in, or the empty string when none can be told:
// - UTF-8 when the bytes hold well-formed multi-byte sequences, at least four for each stray
//   byte (a UTF-8 text with a few legacy quotes pasted in), whatever the detector says;
// - UTF-32 without a byte-order mark when the bytes have its structure (utf32_structure.hpp);
// - UTF-16 without a byte-order mark when the bytes hold NUL bytes and have the structure of
//   UTF-16 text (see utf16_structure.hpp);
// - for a short text (up to 64 bytes) or one the detector names nothing for, the CJK legacy
//   encoding or UTF-16 whose decoding reads as common characters, if one does (see
//   common_character_choice.hpp);
// - for an ISO 8859 answer of the detector, when the bytes hold any in 0x80-0x9F (C1 controls
//   there), the Windows code page of its script (windows_code_pages.hpp);
// - otherwise the detector's answer.
// `interruption_point` is called between pieces of the input.
std::string choose_encoding(std::string_view bytes, const base::Interruption& interruption_point);

// The same choice for bytes read in pieces, pass after pass: memory does not grow with them.
std::string choose_encoding(const ByteSource& bytes);

// The choice, and whether UTF-8 was chosen for bytes that are all well-formed UTF-8, so that
// none need be dropped.
struct EncodingChoice {
  std::string encoding;
  bool well_formed_utf8 = false;
};
EncodingChoice choose_encoding_telling_form(const ByteSource& bytes);

}  // namespace talvenor::documents
