#pragma once

#include <cstddef>
#include <string_view>

namespace talvenor::words {

// Where the block of text that starts at `start` ends. The text is handled in blocks of about
// 64 KB, cut where every segmenter would put a word boundary anyway, so memory stays bounded
// (dictionary segmentation needs memory in proportion to a run of Chinese, Japanese or Thai)
// and the interruption point is met often. A run with no separator is cut between two of its
// characters once it is far past the block's size, and any run at 1 MiB.
std::size_t block_end(std::string_view text, std::size_t start);

}  // namespace talvenor::words
