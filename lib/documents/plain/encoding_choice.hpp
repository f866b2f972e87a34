#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"

namespace talvenor::documents {

// The encoding to decode `bytes` in, or the empty string when none can be told:
// - UTF-8 when the bytes are well-formed UTF-8 with at least one multi-byte sequence, or
//   nearly so: at most one stray byte per thousand (and one more) and more than nine
//   well-formed multi-byte sequences per stray byte (a UTF-8 text with a few legacy quotes
//   pasted in), whatever the detector says;
// - UTF-16 without a byte-order mark when the bytes hold NUL bytes and have the structure of
//   UTF-16 text (see utf16_structure.hpp);
// - for a short text (up to 64 bytes) or one the detector names nothing for, the CJK legacy
//   encoding or UTF-16 whose decoding reads as common characters, if one does (see
//   common_character_choice.hpp);
// - otherwise the detector's answer.
// `interruption_point` is called between pieces of the input.
std::string choose_encoding(std::string_view bytes, const base::Interruption& interruption_point);

}  // namespace talvenor::documents
