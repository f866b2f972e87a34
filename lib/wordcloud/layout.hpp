#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/interruption.hpp"
#include "base/picture_size.hpp"

#include "fonts/word_raster.hpp"
#include "wordcloud/orientation.hpp"
#include "wordcloud/palette.hpp"
#include "words/words.hpp"

namespace talvenor::wordcloud {

struct LayoutSettings {
  int width = base::picture_width;
  int height = base::picture_height;
  int min_size = 8;  // font pixels; smaller words would not be legible
  int margin = 1;    // grown around every word's ink, so inks stay 2 px apart
  int vertical_one_in = 10;
  // A text of no more words than this is set in lines, the way it reads, rather than as a
  // cloud: a handful of words scattered around a centre reads in no order.
  std::size_t few_words = 20;
  // A cloud of many words has each trial's masks rendered ahead of its search, on a thread
  // of its own, where the machine has more than one core. The layout is the same either way.
  bool render_ahead = true;
  std::uint64_t seed = 0x7A1E'5EED'C10D'0001ULL;
};

// A word on the canvas: its ink's bitmap with the ink's top-left corner at (x, y).
struct LaidOutWord {
  std::size_t word = 0;  // index into the counted words
  int size = 0;          // font pixels
  int x = 0;
  int y = 0;
  bool vertical = false;  // upright or rotated
  Orientation orientation = Orientation::horizontal;
  fonts::WordBitmap bitmap;
  Rgb colour;
};

struct DroppedWord {
  enum class Reason { no_font, no_room };
  std::size_t word = 0;
  Reason reason = Reason::no_room;
};

struct Layout {
  std::vector<LaidOutWord> placed;  // in the order of the counted words
  std::vector<DroppedWord> dropped;
  double scale = 0;  // font pixels of the most frequent word
  int trials = 0;    // full placements tried while searching the scale
};

// Places the words (most frequent first) on a board of the settings' size. Font sizes follow
// sqrt(count), so a word's area follows its count; one scale, shared by all words, is searched
// as large as lets every word keep its size. Up to `few_words` words are set horizontally in
// lines in their order; more are laid out as a cloud: each word goes to the free position
// nearest a seeded centre, about one in `vertical_one_in` is set vertically (upright where all
// its characters stand in vertical text, else turned), and the cloud is then moved to the middle
// of the canvas. Each word is given a palette colour (colour_words, seeded from the settings).
// A word no face can draw, or one that fits nowhere
// even at the smallest scale, is reported in `dropped`.
// `interruption_point` is called between words and inside position searches.
Layout lay_out(const std::vector<words::WordCount>& words, fonts::WordRasteriser& rasteriser,
               const LayoutSettings& settings, const base::Interruption& interruption_point);

}  // namespace talvenor::wordcloud
