#pragma once

#include <string>
#include <string_view>

namespace talvenor::documents {

// For a text the detector is unsure of (a short one, or one it names no encoding for): the
// encoding among the detector's answer `detected`, GB18030, Big5, Shift_JIS, EUC-JP, EUC-KR
// and UTF-16 without a mark whose decoding of `bytes` reads most as common characters, each
// decoding scored per character by its own standard's set (common_characters.hpp) over the
// first few KiB; ties go to the earlier in that list, but to EUC-KR when its decoding reads as
// Korean prose (frequent_hangul.hpp). The detector's answer gives way only
// to a decoding that loses no byte and whose characters (punctuation aside) are nine in ten
// common ones, at least two; or, when it named nothing, to any decoding that scores above
// nothing. The empty string when neither is found.
std::string choose_by_common_characters(std::string_view bytes, const std::string& detected);

}  // namespace talvenor::documents
