#pragma once

namespace talvenor::documents {

// Whether `code_point` is one of the hangul syllables that Korean prose is mostly written
// with (some two hundred of the 11,172). The 2,350 hangul of EUC-KR share their codes with
// GB2312's commonest hanzi, so a few bytes decode as common characters either way; Korean
// shows in syllables that are among these.
bool is_frequent_hangul(char32_t code_point);

}  // namespace talvenor::documents
