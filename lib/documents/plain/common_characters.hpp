#pragma once

namespace talvenor::documents {

// Whether `code_point` is among the characters that the CJK legacy standards themselves rank
// as the common ones: GB2312's level-1 hanzi (GB B0A1-D7F9), Big5's frequently used hanzi
// (A440-C67E), JIS X 0208's level-1 kanji (Shift_JIS 889F-9872), KS X 1001's 2350 hangul
// (EUC-KR B0A1-C8FE), and the hiragana and katakana. The set is read out of the converters
// the first time it is asked for.
bool is_common_cjk_character(char32_t code_point);

}  // namespace talvenor::documents
