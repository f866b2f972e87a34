#pragma once

namespace talvenor::documents {

// The CJK legacy standards, each of which ranks a set of its characters as the common ones.
enum class CjkStandard {
  kGb2312,    // level-1 hanzi, the 3755 most common (GB B0A1-D7F9)
  kBig5,      // frequently used hanzi (A440-C67E)
  kJisX0208,  // level-1 kanji (Shift_JIS 889F-9872), with the hiragana and katakana
  kKsX1001,   // the 2350 hangul (EUC-KR B0A1-C8FE)
};

// Whether `code_point` is among the common characters of `standard`. The sets are read out
// of the converters the first time they are asked for.
bool is_common_character(CjkStandard standard, char32_t code_point);

}  // namespace talvenor::documents
