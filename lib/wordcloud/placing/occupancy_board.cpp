#include "wordcloud/placing/occupancy_board.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace talvenor::wordcloud {

namespace {

using Word = std::uint64_t;

// Bits [index * 64 + shift, index * 64 + shift + 64) of a row of `words` words, zero past its
// end.
inline Word shifted_bits(const Word* row, int words, int index, int shift) {
  if (index >= words) return 0;
  Word value = row[index] >> shift;
  if (shift != 0 && index + 1 < words) value |= row[index + 1] << (64 - shift);
  return value;
}

void set_bits(Word* row, int from, int length) {
  if (length <= 0) return;
  const int end = from + length;  // one past the last bit
  const int first = from / 64, last = (end - 1) / 64;
  const Word head = ~Word{0} << (from % 64);
  const Word tail = ~Word{0} >> (63 - (end - 1) % 64);
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first] |= head;
  for (int i = first + 1; i < last; ++i) row[i] = ~Word{0};
  row[last] |= tail;
}

// Sets bits [from, to] of `bits` and clears the rest of the words that hold them.
void fill_range(Word* bits, int from, int to) {
  const int first = from / 64, last = to / 64;
  std::fill(bits + first, bits + last + 1, ~Word{0});
  bits[first] &= ~Word{0} << (from % 64);
  bits[last] &= ~Word{0} >> (63 - to % 64);
}

// Clears bits [from, to] of `bits`.
void clear_bits(Word* bits, int from, int to) {
  const int first = from / 64, last = to / 64;
  const Word head = ~Word{0} << (from % 64);
  const Word tail = ~Word{0} >> (63 - to % 64);
  if (first == last) {
    bits[first] &= ~(head & tail);
    return;
  }
  bits[first] &= ~head;
  std::fill(bits + first + 1, bits + last, Word{0});
  bits[last] &= ~tail;
}

const Area* refusing_area(const std::vector<Area>& areas, int x, int y) {
  for (const Area& area : areas) {
    if (area.left <= x && x <= area.right && area.top <= y && y <= area.bottom) return &area;
  }
  return nullptr;
}

// The set bit of bits[first, last) nearest to `target`, or -1 when none is set.
int nearest_set_bit(const std::vector<Word>& bits, int first, int last, int target) {
  const int home = std::clamp(target / 64, first, last - 1);
  int above = -1;
  for (int i = home; i < last && above < 0; ++i) {
    Word value = bits[i];
    if (i == target / 64) value &= ~Word{0} << (target % 64);
    if (value != 0) above = i * 64 + std::countr_zero(value);
  }
  int below = -1;
  for (int i = home; i >= first && below < 0; --i) {
    Word value = bits[i];
    if (i == target / 64 && target % 64 != 63) value &= (Word{1} << (target % 64 + 1)) - 1;
    if (value != 0) below = i * 64 + 63 - std::countl_zero(value);
  }
  if (above < 0) return below;
  if (below < 0) return above;
  return target - below <= above - target ? below : above;
}

double fourth_power(double value) { return value * value * value * value; }

}  // namespace

OccupancyBoard::OccupancyBoard(int width, int height)
    : width_(width),
      height_(height),
      words_per_row_((width + 63) / 64),
      stride_(words_per_row_ + 1),
      levels_(std::bit_width(static_cast<unsigned>(std::max(width, 1)))),
      bits_(static_cast<std::size_t>(stride_) * height * levels_),
      clear_(static_cast<std::size_t>(height), ClearStretches(width)) {}

bool OccupancyBoard::claimed(int x, int y) const {
  return (row(0, y)[x / 64] >> (x % 64) & 1) != 0;
}

void OccupancyBoard::clear() {
  for (int y = 0; y < height_; ++y) {
    ClearStretches& clear = clear_[static_cast<std::size_t>(y)];
    if (clear.longest() == width_) continue;
    for (int level = 0; level < levels_; ++level) std::fill_n(row(level, y), words_per_row_, 0);
    clear = ClearStretches(width_);
  }
}

bool OccupancyBoard::fits(const InkMask& mask, int x, int y) const {
  if (x < 0 || y < 0 || x + mask.width > width_ || y + mask.height > height_) return false;
  for (const auto& run : mask.runs) {
    const Word* line = row(0, y + run.row);
    for (int px = x + run.start; px < x + run.start + run.length; ++px) {
      if ((line[px / 64] >> (px % 64) & 1) != 0) return false;
    }
  }
  return true;
}

void OccupancyBoard::place(const InkMask& mask, int x, int y) {
  for (const auto& run : mask.runs) {
    set_bits(row(0, y + run.row), x + run.start, run.length);
  }
  for (int r = 0; r < mask.height; ++r) {
    update_levels(y + r, x, x + mask.width);
    clear_[static_cast<std::size_t>(y) + r] = ClearStretches(row(0, y + r), width_);
  }
}

// Level k of a row has bit x set when any of bits x .. x + 2^k - 1 of the row is set.
// Only bits that can see the claimed columns [from_x, to_x) change.
void OccupancyBoard::update_levels(int y, int from_x, int to_x) {
  for (int level = 1; level < levels_; ++level) {
    const Word* below = row(level - 1, y);
    Word* line = row(level, y);
    const int step = 1 << (level - 1);
    const int first = std::max(0, from_x - (1 << level) + 1) / 64;
    const int last = std::min(words_per_row_, (to_x - 1) / 64 + 1);
    const int word_step = step / 64, shift = step % 64;  // bit i * 64 + step, for every i
    for (int i = first; i < last; ++i) {
      line[i] = below[i] | shifted_bits(below, stride_, i + word_step, shift);
    }
  }
}

// A run of length L is blocked at x when any bit in [x + start, x + start + L) is set: two
// overlapping spans of the largest power of two not above L cover that interval.
std::vector<OccupancyBoard::Probe> OccupancyBoard::probes(const InkMask& mask) const {
  std::vector<Probe> found;
  found.reserve(mask.runs.size());
  for (const auto& run : mask.runs) {
    const int level = std::bit_width(static_cast<unsigned>(run.length)) - 1;
    const int second = run.start + run.length - (1 << level);
    found.push_back({run.row, run.start, run.length, offset(level, 0), run.start / 64,
                     run.start % 64, second / 64, second % 64});
  }
  return found;
}

// Leaves in `candidates` the x positions (bit x) in [from_x, to_x] at which the mask fits with
// its top at row y. Only the words of the row that can hold such positions are computed.
bool OccupancyBoard::free_positions(const std::vector<Probe>& probes, int y, int from_x, int to_x,
                                    std::vector<Word>& candidates) const {
  int first = from_x / 64;
  int last = to_x / 64 + 1;
  Word* wanted = candidates.data();
  bool filled = false;  // left until a run needs it: most rows are ruled out before that
  for (const auto& probe : probes) {
    const int line = y + probe.row;
    const ClearStretches& clear = clear_[static_cast<std::size_t>(line)];
    if (clear.longest() == width_) continue;           // nothing claimed in the row
    if (clear.longest() < probe.length) return false;  // no room for the run anywhere in the row
    if (!filled) {
      // Before the first row is read, its stretches rule out most of the range at once.
      int from = from_x + probe.start, to = to_x + probe.start;
      clear.narrow_to_holding(probe.length, from, to);
      if (from > to) return false;
      std::fill(wanted + first, wanted + last, Word{0});
      fill_range(wanted, from - probe.start, to - probe.start);
      first = (from - probe.start) / 64;
      last = (to - probe.start) / 64 + 1;
      filled = true;
    }
    const Word* spans = &bits_[probe.level_offset + static_cast<std::size_t>(line) * stride_];
    const Word* a = spans + probe.word_a;
    const Word* b = spans + probe.word_b;
    const int shift_a = probe.shift_a, shift_b = probe.shift_b;
    Word any = 0;
    for (int i = first; i < last; ++i) {
      // (w << 1) << (63 - s) is w << (64 - s) without the undefined shift by 64 when s is 0.
      const Word blocked = (a[i] >> shift_a) | ((a[i + 1] << 1) << (63 - shift_a)) |
                           (b[i] >> shift_b) | ((b[i + 1] << 1) << (63 - shift_b));
      any |= wanted[i] &= ~blocked;
    }
    if (any == 0) return false;
    // Later runs need only test the words that still hold candidates.
    while (wanted[first] == 0) ++first;
    while (wanted[last - 1] == 0) --last;
  }
  if (!filled) fill_range(wanted, from_x, to_x);
  return true;
}

std::optional<Point> OccupancyBoard::nearest_free(const InkMask& mask, Point target,
                                                  const base::Interruption& interruption_point,
                                                  const Refusal& refused) const {
  if (mask.width > width_ || mask.height > height_) return std::nullopt;
  const int last_y = height_ - mask.height;
  const int last_x = width_ - mask.width;
  target.x = std::clamp(target.x, 0, last_x);
  target.y = std::clamp(target.y, 0, last_y);
  std::vector<Word> candidates(static_cast<std::size_t>(words_per_row_));
  const std::vector<Probe> tests = probes(mask);
  double best = std::numeric_limits<double>::infinity();
  std::optional<Point> found;
  std::vector<Area> refusals;  // kept for the search: neighbouring rows meet the same ones
  const int reach = std::max(target.y, last_y - target.y);
  for (int dy = 0; dy <= reach; ++dy) {
    const double across = fourth_power(static_cast<double>(dy) / height_);
    if (across >= best) break;
    if (dy % 32 == 31 && interruption_point) interruption_point();
    const int rows[2] = {target.y - dy, target.y + dy};
    for (int k = 0; k < (dy == 0 ? 1 : 2); ++k) {
      const int y = rows[k];
      if (y < 0 || y > last_y) continue;
      int from_x = 0, to_x = last_x;
      if (found) {  // only positions nearer than the best found so far are of interest
        const auto reach_x = static_cast<int>(std::sqrt(std::sqrt(best - across)) * width_);
        from_x = std::max(0, target.x - reach_x);
        to_x = std::min(last_x, target.x + reach_x);
      }
      if (!free_positions(tests, y, from_x, to_x, candidates)) continue;
      while (true) {
        const int x = nearest_set_bit(candidates, from_x / 64, to_x / 64 + 1, target.x);
        if (x < 0) break;
        const double distance = fourth_power(static_cast<double>(x - target.x) / width_) + across;
        if (distance >= best) break;
        const Area* area = refusing_area(refusals, x, y);
        if (area == nullptr && refused) {
          if (const auto refusal = refused({x, y})) area = &refusals.emplace_back(*refusal);
        }
        if (area == nullptr) {
          best = distance;
          found = Point{x, y};
          break;
        }
        clear_bits(candidates.data(), std::max(from_x, std::min(area->left, x)),
                   std::min(to_x, std::max(area->right, x)));
      }
    }
  }
  return found;
}

}  // namespace talvenor::wordcloud
