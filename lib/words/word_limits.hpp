#pragma once

#include <cstddef>

namespace talvenor::words {

// Words longer than this many code points are not counted: nothing that long is worth drawing.
inline constexpr std::size_t max_word_code_points = 64;

// The most bytes a counted word can take: four for each of its code points.
inline constexpr std::size_t max_word_bytes = max_word_code_points * 4;

}  // namespace talvenor::words
