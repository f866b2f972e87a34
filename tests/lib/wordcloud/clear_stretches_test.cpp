/*
 * Tests ClearStretches on rows of pixels packed one bit each into 64-bit words, with a set bit
 * meaning claimed. longest() must equal the longest clear run found by brute force.
 * narrow_to_holding(length, from, to) shrinks an inclusive range of start positions. It must keep
 * every start whose next `length` pixels are all clear and never widen the range. Random rows test
 * these bounds, and a hand-built row checks the exact result.
 */
#include "wordcloud/placing/clear_stretches.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/random.hpp"

namespace talvenor::wordcloud {
namespace {

// A row of `width` pixels with claimed runs of random lengths, dense or sparse.
std::vector<bool> random_row(base::Random& random, int width, int claimed_in_eight) {
  std::vector<bool> row(static_cast<std::size_t>(width), false);
  for (int x = 0; x < width;) {
    // below(8) is 0 to 7, so a run is claimed with chance claimed_in_eight out of 8.
    const bool claimed = static_cast<int>(random.below(8)) < claimed_in_eight;
    // Run lengths are 1 to 40; the last run is clipped at the row's end.
    const int length = 1 + static_cast<int>(random.below(40));
    for (int i = x; i < std::min(width, x + length); ++i)
      row[static_cast<std::size_t>(i)] = claimed;
    x += length;
  }
  return row;
}

std::vector<std::uint64_t> packed(const std::vector<bool>& row) {
  // One word more than the (size + 63) / 64 the bits need, left zero; width 64 gives 2 words.
  std::vector<std::uint64_t> words((row.size() + 63) / 64 + 1, 0);
  for (std::size_t x = 0; x < row.size(); ++x) {
    // Pixel x goes to bit x % 64 of word x / 64, so pixel 65 is bit 1 of word 1.
    if (row[x]) words[x / 64] |= std::uint64_t{1} << (x % 64);
  }
  return words;
}

// A run that would pass the row's end counts as not clear.
bool run_clear(const std::vector<bool>& row, int start, int length) {
  if (start + length > static_cast<int>(row.size())) return false;
  return std::none_of(row.begin() + start, row.begin() + start + length, [](bool b) { return b; });
}

// The narrowed span lies in the asked one and holds every start of a clear run, so it is empty
// only when there is none.
TEST(ClearStretchesTest, NarrowingKeepsEveryStartThatHoldsTheRun) {
  base::Random random(7);
  for (const int width : {1, 63, 64, 65, 128, 600}) {
    for (int trial = 0; trial < 200; ++trial) {
      // below(9) gives 0 to 8, covering rows from all clear to all claimed.
      const auto row = random_row(random, width, static_cast<int>(random.below(9)));
      const ClearStretches stretches(packed(row).data(), width);
      int longest = 0;
      for (int x = 0, current = 0; x < width; ++x) {
        // `current` is the length of the clear run ending at x.
        current = row[static_cast<std::size_t>(x)] ? 0 : current + 1;
        longest = std::max(longest, current);
      }
      ASSERT_EQ(stretches.longest(), longest) << "width " << width;
      // length is 1 to width, from is 0 to width - 1, and to is from to width - 1 (inclusive).
      const int length = 1 + static_cast<int>(random.below(static_cast<std::uint64_t>(width)));
      const int from = static_cast<int>(random.below(static_cast<std::uint64_t>(width)));
      const int to =
          from + static_cast<int>(random.below(static_cast<std::uint64_t>(width - from)));
      int narrowed_from = from, narrowed_to = to;
      stretches.narrow_to_holding(length, narrowed_from, narrowed_to);
      for (int x = from; x <= to; ++x) {
        if (!run_clear(row, x, length)) continue;
        ASSERT_LE(narrowed_from, x) << "width " << width << " length " << length;
        ASSERT_GE(narrowed_to, x) << "width " << width << " length " << length;
      }
      ASSERT_GE(narrowed_from, from);
      ASSERT_LE(narrowed_to, to);
    }
  }
}

// With few stretches every one is known, so the span is exactly the starts that hold the run.
TEST(ClearStretchesTest, FewStretchesNarrowExactly) {
  // Clear pixels are 10 to 39 and 100 to 179; every other pixel is claimed.
  std::vector<bool> row(200, true);
  for (int x = 10; x < 40; ++x) row[static_cast<std::size_t>(x)] = false;    // 30 clear
  for (int x = 100; x < 180; ++x) row[static_cast<std::size_t>(x)] = false;  // 80 clear
  const ClearStretches stretches(packed(row).data(), 200);
  int from = 0, to = 199;
  stretches.narrow_to_holding(20, from, to);
  EXPECT_EQ(from, 10);
  // A 20-pixel run starts at 10 to 20 or at 100 to 160, so the span is 10 to 160.
  EXPECT_EQ(to, 160);
  from = 0, to = 199;
  stretches.narrow_to_holding(50, from, to);
  EXPECT_EQ(from, 100);
  // A 50-pixel run fits only in the second stretch, starting at 100 to 130 (179 - 50 + 1).
  EXPECT_EQ(to, 130);
  from = 0, to = 199;
  stretches.narrow_to_holding(81, from, to);
  // No stretch holds 81 pixels, and from > to marks the empty span.
  EXPECT_GT(from, to);
  // Built from a width alone, the row is wholly clear.
  EXPECT_EQ(ClearStretches(200).longest(), 200);
}

}  // namespace
}  // namespace talvenor::wordcloud
