#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"
#include "documents/plain/byte_source.hpp"

namespace talvenor::documents {

// The name of the character encoding that the detector settles on after seeing every byte
// of `bytes`, as the detector spells it ("UTF-8", "GB18030", "WINDOWS-1251", ...), or the
// empty string when it names none. The bytes go to the detector in pieces, with
// `interruption_point` called between them.
std::string detect_encoding(std::string_view bytes, const base::Interruption& interruption_point);
std::string detect_encoding(const ByteSource& bytes);

}  // namespace talvenor::documents
