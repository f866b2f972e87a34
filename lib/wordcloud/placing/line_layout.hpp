#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "base/interruption.hpp"
#include "base/picture_size.hpp"

namespace talvenor::wordcloud {

// A word set in a line: its font size and the top-left corner of its ink on the canvas.
struct LinePlacement {
  std::size_t word = 0;
  int size = 0;
  int x = 0;
  int y = 0;
};

struct LineSettings {
  int width = base::picture_width;
  int height = base::picture_height;
  int min_size = 8;        // font pixels of the smallest word
  int largest_size = 420;  // font pixels the first word never exceeds
};

// A word to set: its size relative to the first word's, and whether its script sets words
// without spaces between them (two such words keep half an em apart, others less).
struct LineWord {
  double relative = 1;
  bool unspaced = false;
};

// The ink of a word set horizontally: its size and the baseline's row from its top.
struct LineBox {
  int width = 0;
  int height = 0;
  int baseline = 0;
};

// Word `word`'s ink set horizontally at `size` pixels, or nullopt when it cannot be drawn.
using MeasureWord = std::function<std::optional<LineBox>(std::size_t word, int size)>;

// Sets the words in lines in their order, the way their text reads: left to right, each line
// centred, on common baselines, the block of lines centred on the canvas. Word i is drawn at
// `words[i].relative` times the size of the first word (never below the smallest size), and
// that size is the largest at which every line fits across and the lines fit down the canvas.
// nullopt when some word does not fit across even at the smallest size, or draws nothing.
// `interruption_point` is called for every word rendered.
std::optional<std::vector<LinePlacement>> set_in_lines(
    const std::vector<LineWord>& words, const MeasureWord& measure, const LineSettings& settings,
    const base::Interruption& interruption_point);

}  // namespace talvenor::wordcloud
