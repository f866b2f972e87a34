#pragma once

#include <vector>

#include "wordcloud/word_raster.hpp"

namespace talvenor::wordcloud {

// The pixels a word claims on the board: every pixel its ink touches, grown by `margin` pixels
// in every direction, stored as horizontal runs. The mask is the bitmap's size plus `margin` on
// each side, so the bitmap's top-left pixel sits at (margin, margin) of the mask.
struct InkMask {
  struct Run {
    int row = 0;
    int start = 0;
    int length = 0;
  };
  int width = 0;
  int height = 0;
  int margin = 0;
  std::vector<Run> runs;  // longest first, so a collision is usually found at once
};

InkMask ink_mask(const WordBitmap& bitmap, int margin);

}  // namespace talvenor::wordcloud
