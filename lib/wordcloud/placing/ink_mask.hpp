#pragma once

#include <vector>

#include "fonts/word_raster.hpp"

namespace talvenor::wordcloud {

// The pixels a word claims on the board: along the reading direction (upwards for a `vertical`
// word), each line from its first to its last inked pixel, so that no other word slips between
// its letters, `end_gap` pixels more before and after the word, so that two words never read
// as one; all grown by `margin` pixels in every direction; stored as horizontal runs. The bitmap's
// top-left pixel sits at (offset_x, offset_y) of the mask.
struct InkMask {
  struct Run {
    int row = 0;
    int start = 0;
    int length = 0;
  };
  int width = 0;
  int height = 0;
  int offset_x = 0;
  int offset_y = 0;
  std::vector<Run> runs;  // long runs of rows far apart first, so a collision is found at once
};

InkMask ink_mask(const fonts::WordBitmap& bitmap, bool vertical, int margin, int end_gap);

}  // namespace talvenor::wordcloud
