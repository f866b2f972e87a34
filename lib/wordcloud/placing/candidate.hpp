#pragma once

#include <cstddef>
#include <string_view>

#include "fonts/word_raster.hpp"

namespace talvenor::wordcloud {

// A counted word that some face can draw, shaped once for every size it is tried at.
struct Candidate {
  std::size_t word = 0;  // index into the counted words
  fonts::FontRuns runs;
  double relative = 1;  // font size relative to the most frequent word
  double reference_advance = 0;
  double end_gap = 0;  // in ems: room kept clear before and after the word
  bool vertical = false;
  std::string_view text;  // the counted word's, which outlive the layout
  bool unspaced = false;  // of a script that sets words without spaces between them
  int characters = 1;     // the word in a column, where it can stand upright
};

}  // namespace talvenor::wordcloud
