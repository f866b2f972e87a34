#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"
#include "documents/plain/byte_source.hpp"

namespace talvenor::documents {

// "UTF-16LE" or "UTF-16BE" when `bytes` (without a byte-order mark) have the structure of
// text in that form, or the empty string: an even length, every surrogate paired, hardly a
// code unit outside the blocks that text is written in (letters, punctuation, line breaks as
// U+000A), most letters in one or two scripts, and ideographs not mostly made of two
// printable ASCII bytes (ASCII text read two bytes at a time). When both byte orders pass, the one
// that leaves fewer code units of the form U+xx00 (ASCII read in the wrong order) is chosen.
// `interruption_point` is called between pieces of the input.
std::string utf16_by_structure(std::string_view bytes,
                               const base::Interruption& interruption_point);
std::string utf16_by_structure(const ByteSource& bytes);

}  // namespace talvenor::documents
