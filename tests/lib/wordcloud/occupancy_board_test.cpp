#include "wordcloud/placing/occupancy_board.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "base/random.hpp"

namespace talvenor::wordcloud {
namespace {

// A blob of rows of random spans, with gaps between some of its rows, so masks have holes and
// ragged edges as words do.
InkMask random_mask(base::Random& random, int max_side) {
  InkMask mask;
  mask.width = 1 + static_cast<int>(random.below(static_cast<std::uint64_t>(max_side)));
  mask.height = 1 + static_cast<int>(random.below(static_cast<std::uint64_t>(max_side)));
  for (int row = 0; row < mask.height; ++row) {
    if (mask.height > 2 && random.below(4) == 0) continue;
    const int start = static_cast<int>(random.below(static_cast<std::uint64_t>(mask.width)));
    const int length =
        1 + static_cast<int>(random.below(static_cast<std::uint64_t>(mask.width - start)));
    mask.runs.push_back({row, start, length});
  }
  if (mask.runs.empty()) mask.runs.push_back({0, 0, mask.width});
  return mask;
}

double distance(const OccupancyBoard& board, Point at, Point target) {
  const auto fourth = [](double v) { return v * v * v * v; };
  return fourth(static_cast<double>(at.x - target.x) / board.width()) +
         fourth(static_cast<double>(at.y - target.y) / board.height());
}

bool inside(const Area& area, int x, int y) {
  return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

// Every position tried: the least distance at which the mask fits outside `refused`, or
// nullopt.
std::optional<double> nearest_by_trying_all(const OccupancyBoard& board, const InkMask& mask,
                                            Point target, const Area& refused = {0, 0, -1, -1}) {
  std::optional<double> best;
  for (int y = 0; y + mask.height <= board.height(); ++y) {
    for (int x = 0; x + mask.width <= board.width(); ++x) {
      if (!board.fits(mask, x, y) || inside(refused, x, y)) continue;
      const double d = distance(board, {x, y}, target);
      if (!best || d < *best) best = d;
    }
  }
  return best;
}

// Boards of widths on and off the 64-bit words, filled word by word until masks find no room:
// every search, on an empty board, a crowded one and a full one, finds a position the mask fits
// at, as near the target as any there is, or finds none exactly when there is none; and so
// it does when an area of positions around the target is refused.
TEST(OccupancyBoard, FindsTheNearestFreePositionAsTryingEveryPositionDoes) {
  for (const int width : {64, 150, 200}) {
    base::Random random(static_cast<std::uint64_t>(width));
    OccupancyBoard board(width, 120);
    int searches = 0, misses = 0;
    while (misses < 12) {
      const InkMask mask = random_mask(random, 40);
      const Point target{static_cast<int>(random.below(static_cast<std::uint64_t>(width))),
                         static_cast<int>(random.below(120))};
      const int reach = static_cast<int>(random.below(30));
      const Area area{target.x - reach - mask.width, target.y - reach - mask.height,
                      target.x + reach, target.y + reach / 2};
      const Refusal refusal = [&](Point at) -> std::optional<Area> {
        if (!inside(area, at.x, at.y)) return std::nullopt;
        return area;
      };
      const auto found = board.nearest_free(mask, target, {}, refusal);
      const auto expected = nearest_by_trying_all(board, mask, target, area);
      ++searches;
      ASSERT_EQ(found.has_value(), expected.has_value()) << "search " << searches;
      if (!found) {
        ++misses;
        continue;
      }
      ASSERT_TRUE(board.fits(mask, found->x, found->y));
      ASSERT_FALSE(inside(area, found->x, found->y));
      // The search clamps the target into the range of top-left corners first.
      const Point clamped{std::clamp(target.x, 0, width - mask.width),
                          std::clamp(target.y, 0, 120 - mask.height)};
      // Equal but for the last bits, which a compiler's ordering of the sums may change.
      ASSERT_DOUBLE_EQ(distance(board, *found, clamped),
                       *nearest_by_trying_all(board, mask, clamped, area))
          << "search " << searches;
      board.place(mask, found->x, found->y);
    }
    board.clear();
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < width; ++x) ASSERT_FALSE(board.claimed(x, y));
    }
  }
}

// The middle row of three claimed all but one gap: a word as tall as the board and exactly as
// long as the gap goes into it, wherever the gap lies against the 64-bit words; one pixel longer
// finds no room.
TEST(OccupancyBoard, FitsAWordIntoAGapOfItsOwnLengthAndNoLonger) {
  struct Gap {
    int start;
    int length;
  };
  for (const Gap gap : {Gap{0, 20}, Gap{10, 54}, Gap{60, 8}, Gap{64, 64}, Gap{100, 100}}) {
    OccupancyBoard board(200, 3);
    const auto claim = [&](int from, int length) {
      if (length > 0) board.place(InkMask{length, 1, 0, 0, {{0, 0, length}}}, from, 1);
    };
    claim(0, gap.start);
    claim(gap.start + gap.length, 200 - gap.start - gap.length);
    const InkMask tall{gap.length, 3, 0, 0, {{0, 0, gap.length}, {1, 0, gap.length}}};
    const auto found = board.nearest_free(tall, {199, 0}, {});
    ASSERT_TRUE(found.has_value()) << gap.start;
    EXPECT_EQ(found->x, gap.start);
    const InkMask longer{gap.length + 1, 3, 0, 0, {{1, 0, gap.length + 1}}};
    EXPECT_FALSE(board.nearest_free(longer, {0, 0}, {}).has_value()) << gap.start;
  }
}

}  // namespace
}  // namespace talvenor::wordcloud
