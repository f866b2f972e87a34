#pragma once

namespace talvenor::wordcloud {

// How a word is set: in a line, or in a column with its characters upright (Chinese, Japanese)
// or as a line turned a quarter to the left (every other script).
enum class Orientation { horizontal, upright, rotated };

}  // namespace talvenor::wordcloud
