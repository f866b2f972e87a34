#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"

namespace talvenor::documents {

// The encoding to decode `bytes` in, given the name the detector settled on (empty for none).
// Bytes that are all strictly well-formed UTF-8 and hold at least one multi-byte sequence are
// UTF-8, whatever the detector says: a short text with a few accented letters or emoji is
// often taken for a legacy code page. When the detector answers ASCII or nothing, bytes whose
// every other position is mostly NUL are UTF-16 without a byte-order mark ("UTF-16LE" or
// "UTF-16BE"). Otherwise the detector's answer stands. `interruption_point` is called between
// pieces of the input.
std::string choose_encoding(std::string_view bytes, const std::string& detected,
                            const base::Interruption& interruption_point);

}  // namespace talvenor::documents
