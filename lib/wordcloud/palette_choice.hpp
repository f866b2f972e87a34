#pragma once

#include <cstdint>
#include <vector>

#include "wordcloud/layout.hpp"

namespace talvenor::wordcloud {

// Gives each laid-out word, in order, a palette colour: drawn from a generator seeded with
// `seed`, then moved along the palette to the nearest colour that stands out from the background
// enough for the word's size (4.5:1 under 24 pixels, 3:1 from there) and lies at least 0.1
// apart in Oklab from each word coloured before it that comes within an em of the smaller of the
// two. Where no colour is that far from them all, the farthest is taken.
void colour_words(std::vector<LaidOutWord>& words, std::uint64_t seed);

// The contrast against the background a word of `size` pixels needs.
double contrast_needed(int size);

// How far apart in Oklab two words near each other are coloured, and how near that is.
inline constexpr double neighbour_colour_distance = 0.1;
bool near_each_other(const LaidOutWord& a, const LaidOutWord& b);

}  // namespace talvenor::wordcloud
