/*
 * Decides whether a new word keeps enough room from the words already placed. keep_room first
 * passes pairs that are far enough apart. It then applies the line rule to words set the same way
 * and the column rules to any upright column. ReadingRoom files each placed box in every 32-pixel
 * region it covers, and conflict tests a new box only against the words filed near it.
 */
#include "wordcloud/placing/reading_room.hpp"

#include <algorithm>
#include <cstdint>

#include "base/utf8.hpp"

namespace talvenor::wordcloud {

namespace {

constexpr int region_side = 32;  // pixels
// The line rule applies only when the larger size is at most 1.6 times the smaller: for sizes 20
// and 33, 33 > 32, so that rule asks nothing.
constexpr double similar_sizes = 1.6;
constexpr double unspaced_room = 0.5;  // ems of the smaller word
constexpr double spaced_room = 0.25;
constexpr double column_room = 0.5;

bool unspaced_character(std::int32_t c) {
  return (c >= 0x3005 && c <= 0x3007) ||  // iteration marks, ideographic zero
         (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
         (c >= 0x31F0 && c <= 0x31FF) ||  // small katakana
         (c >= 0x3400 && c <= 0x4DBF) ||  // Han, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // Han
         (c >= 0xF900 && c <= 0xFAFF) ||  // Han compatibility
         (c >= 0xFF66 && c <= 0xFF9F) ||  // half-width katakana
         (c >= 0x20000 && c <= 0x3FFFF);  // Han, supplementary planes
}

// The length of [a0, a1) and [b0, b1) in common, negative for the gap between them.
int overlap(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

// True when the common length is more than half of the shorter span: [0, 10) and [4, 20) share 6,
// and 12 > 10; [0, 10) and [6, 20) share 4, and 8 is not above 10.
bool overlap_by_half(double a0, double a1, double b0, double b1) {
  return 2 * (std::min(a1, b1) - std::max(a0, b0)) > std::min(a1 - a0, b1 - b0);
}

// Cells split the box's height evenly, in doubles: a box from 0 to 90 with 3 characters has cells
// starting at 0, 30 and 60, and cell 3 starts at the bottom.
double cell_top(const WordBox& column, int cell) {
  return column.top + static_cast<double>(column.bottom - column.top) * cell / column.characters;
}

// Whether some cell of the column is level with the span [top, bottom).
bool cell_level_with(const WordBox& column, double top, double bottom) {
  for (int i = 0; i < column.characters; ++i) {
    if (overlap_by_half(cell_top(column, i), cell_top(column, i + 1), top, bottom)) return true;
  }
  return false;
}

bool cells_level(const WordBox& column, const WordBox& other) {
  if (other.orientation == Orientation::horizontal) {
    return cell_level_with(column, other.top, other.bottom);
  }
  for (int i = 0; i < other.characters; ++i) {
    if (cell_level_with(column, cell_top(other, i), cell_top(other, i + 1))) return true;
  }
  return false;
}

// The rules of an upright column and a word beside, above or below it.
bool column_keeps_room(const WordBox& column, const WordBox& other, int gap_x, int gap_y) {
  const double room = column_room * std::min(column.size, other.size);
  // Beside: a gap across below the room fails only if some cell is level with the other word. A
  // negative gap_x, where the boxes overlap across, always counts as below the room.
  if (other.orientation != Orientation::rotated && gap_x < room && cells_level(column, other)) {
    return false;
  }
  // Above or below: the gap down must reach the room unless the two boxes overlap across by no
  // more than half of the narrower.
  return gap_y >= room || !overlap_by_half(column.left, column.right, other.left, other.right);
}

bool line_keeps_room(const WordBox& a, const WordBox& b, int gap_x, int gap_y) {
  const int smaller = std::min(a.size, b.size), larger = std::max(a.size, b.size);
  if (larger > similar_sizes * smaller) return true;
  const double room = (a.unspaced && b.unspaced ? unspaced_room : spaced_room) * smaller;
  // Words set the same way stand end to end along x when horizontal, and along y otherwise.
  if (a.orientation == Orientation::horizontal) {
    return gap_x >= room || !overlap_by_half(a.top, a.bottom, b.top, b.bottom);
  }
  return gap_y >= room || !overlap_by_half(a.left, a.right, b.left, b.right);
}

}  // namespace

bool unspaced_script(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const base::CodePoint c = base::code_point_at(text, at);
    if (unspaced_character(c.value)) return true;
    at += c.length;
  }
  return false;
}

int character_count(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += base::code_point_at(text, at).length;
  // Empty text counts as one character, so cell_top never divides by zero.
  return std::max(count, 1);
}

bool keep_room(const WordBox& a, const WordBox& b) {
  // Each gap is positive when the boxes stand apart on that axis, and negative by the depth of
  // their overlap.
  const int gap_x = -overlap(a.left, a.right, b.left, b.right);
  const int gap_y = -overlap(a.top, a.bottom, b.top, b.bottom);
  // No rule asks for more than half an em of the smaller word.
  if (std::max(gap_x, gap_y) >= 0.5 * std::min(a.size, b.size)) return true;
  // Example: horizontal a, size 40, at x 0..100, y 0..40, and horizontal b, size 30, at x
  // 110..200, y 5..35. gap_x is 10, below 15; the room is 0.25 × 30 = 7.5, and 10 ≥ 7.5, so the
  // pair keeps room.
  if (a.orientation == b.orientation && !line_keeps_room(a, b, gap_x, gap_y)) return false;
  // Each upright box is checked as the column against the other; the gaps are symmetric, so the
  // same values serve both calls.
  if (a.orientation == Orientation::upright && !column_keeps_room(a, b, gap_x, gap_y)) {
    return false;
  }
  return b.orientation != Orientation::upright || column_keeps_room(b, a, gap_x, gap_y);
}

ReadingRoom::ReadingRoom(int width, int height)
    : columns_(std::max(1, (width + region_side - 1) / region_side)),
      rows_(std::max(1, (height + region_side - 1) / region_side)),
      regions_(static_cast<std::size_t>(columns_) * rows_) {}

template <typename Visit>
void ReadingRoom::for_each_region(int left, int top, int right, int bottom,
                                  const Visit& visit) const {
  // right and bottom are one past the ink, hence the -1. Clamping files boxes that reach past the
  // canvas in its edge regions.
  const int first_column = std::clamp(left / region_side, 0, columns_ - 1);
  const int last_column = std::clamp((right - 1) / region_side, 0, columns_ - 1);
  const int first_row = std::clamp(top / region_side, 0, rows_ - 1);
  const int last_row = std::clamp((bottom - 1) / region_side, 0, rows_ - 1);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      visit(static_cast<std::size_t>(row) * columns_ + column);
    }
  }
}

void ReadingRoom::add(const WordBox& box) {
  // Regions hold indices, not pointers, so growing placed_ leaves them valid.
  const int index = static_cast<int>(placed_.size());
  placed_.push_back(box);
  for_each_region(box.left, box.top, box.right, box.bottom,
                  [&](std::size_t region) { regions_[region].push_back(index); });
}

void ReadingRoom::clear() {
  for (const auto& box : placed_) {
    for_each_region(box.left, box.top, box.right, box.bottom,
                    [&](std::size_t region) { regions_[region].clear(); });
  }
  placed_.clear();
}

const WordBox* ReadingRoom::conflict(const WordBox& box) const {
  // Every rule's room is at most half an em of the smaller word, so of this one.
  const int reach = box.size / 2 + 1;
  const WordBox* found = nullptr;
  for_each_region(box.left - reach, box.top - reach, box.right + reach, box.bottom + reach,
                  [&](std::size_t region) {
                    // A word filed in several regions may be tested more than once; the first
                    // conflict found, scanning region rows top to bottom, ends the search.
                    if (found != nullptr) return;
                    for (const int index : regions_[region]) {
                      if (!keep_room(box, placed_[static_cast<std::size_t>(index)])) {
                        found = &placed_[static_cast<std::size_t>(index)];
                        return;
                      }
                    }
                  });
  return found;
}

}  // namespace talvenor::wordcloud
