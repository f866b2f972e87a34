#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/interruption.hpp"

#include "wordcloud/placing/clear_stretches.hpp"
#include "wordcloud/placing/ink_mask.hpp"
#include "wordcloud/placing/zeroed_allocator.hpp"

namespace talvenor::wordcloud {

struct Point {
  int x = 0;
  int y = 0;
};

// Positions x = left .. right, y = top .. bottom.
struct Area {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Asked of a free position: nullopt when the word may go there; else an area of positions,
// holding the asked one, that are refused for the same reason.
using Refusal = std::function<std::optional<Area>(Point)>;

// One bit per canvas pixel, set where a placed word claims the pixel. Rows are packed into
// 64-bit words, bit i of a row standing for x = i, so a mask run is tested against 64 candidate
// positions at once; smeared copies of each row (any claimed pixel within 2^k to the right)
// let a run of any length be tested with two reads.
class OccupancyBoard {
 public:
  OccupancyBoard(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Whether the mask, with its top-left corner at (x, y), lies inside the board and meets no
  // claimed pixel.
  bool fits(const InkMask& mask, int x, int y) const;

  // Claims the mask's pixels; it must fit.
  void place(const InkMask& mask, int x, int y);

  // The top-left corner nearest `target` at which the mask fits, or nullopt when it fits
  // nowhere. Offsets are measured in parts of the board's sides and combined as
  // (dx^4 + dy^4), so equal distances form a rounded rectangle of the board's shape and the
  // cloud grows to fill the board, corners included. Ties go to the smaller y, then smaller x.
  // Free positions that `refused` (when given) turns down are passed over. `interruption_point`
  // is called every few dozen rows searched.
  std::optional<Point> nearest_free(const InkMask& mask, Point target,
                                    const base::Interruption& interruption_point,
                                    const Refusal& refused = {}) const;

  bool claimed(int x, int y) const;
  void clear();

 private:
  using Word = std::uint64_t;
  std::size_t offset(int level, int y) const {
    return (static_cast<std::size_t>(level) * height_ + y) * stride_;
  }
  const Word* row(int level, int y) const { return &bits_[offset(level, y)]; }
  Word* row(int level, int y) { return &bits_[offset(level, y)]; }
  // A run of a mask as the search tests it: the span level that covers its length with two
  // reads, and where those reads start in a row of that level.
  struct Probe {
    int row;
    int start;
    int length;
    std::size_t level_offset;  // of the level's first row in bits_
    int word_a, shift_a;       // the first read, from the run's start
    int word_b, shift_b;       // the second, ending at the run's end
  };
  std::vector<Probe> probes(const InkMask& mask) const;
  void update_levels(int y, int from_x, int to_x);
  bool free_positions(const std::vector<Probe>& probes, int y, int from_x, int to_x,
                      std::vector<Word>& candidates) const;

  int width_;
  int height_;
  int words_per_row_;
  int stride_;  // words_per_row_ words and a zero word after them: a mask that fits inside
                // the row reads no further than that, so runs are tested without bounds checks
  int levels_;  // level 0 is the board; level k marks x where any of x .. x + 2^k - 1 is claimed
  std::vector<Word, ZeroedAllocator<Word>> bits_;  // rows never claimed are never touched
  std::vector<ClearStretches> clear_;  // per row: its longest stretches of unclaimed pixels
};

}  // namespace talvenor::wordcloud
