#include "wordcloud/ink_mask.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace talvenor::wordcloud {

namespace {

using Grid = std::vector<std::uint8_t>;

// Each inked pixel of the bitmap marks itself and `margin` pixels on either side of its row.
Grid grown_rows(const WordBitmap& bitmap, int margin, int width) {
  Grid grid(static_cast<std::size_t>(width) * bitmap.height, 0);
  for (int y = 0; y < bitmap.height; ++y) {
    const std::uint8_t* source = &bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width];
    std::uint8_t* target = &grid[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < bitmap.width; ++x) {
      if (source[x] != 0) std::fill(target + x, target + x + 2 * margin + 1, 1);
    }
  }
  return grid;
}

void add_runs_of_row(const std::uint8_t* row, int width, int y, std::vector<InkMask::Run>& runs) {
  int x = 0;
  while (x < width) {
    if (row[x] == 0) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && row[x] != 0) ++x;
    runs.push_back({y, start, x - start});
  }
}

// Long runs first, and each next run from rows far from those already taken: runs of one row
// and its neighbours test nearly the same board pixels, so spreading them out finds a
// collision with fewer tests.
void order_for_early_rejection(std::vector<InkMask::Run>& runs, int height) {
  std::stable_sort(runs.begin(), runs.end(), [](const InkMask::Run& a, const InkMask::Run& b) {
    return a.length > b.length;
  });
  std::vector<InkMask::Run> ordered;
  std::vector<std::uint8_t> taken(runs.size(), 0);
  std::vector<int> rows_taken;
  for (int spacing = std::max(1, height / 3); spacing > 1; spacing /= 2) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (taken[i] != 0) continue;
      const bool far = std::all_of(rows_taken.begin(), rows_taken.end(),
                                   [&](int row) { return std::abs(row - runs[i].row) >= spacing; });
      if (!far) continue;
      taken[i] = 1;
      rows_taken.push_back(runs[i].row);
      ordered.push_back(runs[i]);
    }
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (taken[i] == 0) ordered.push_back(runs[i]);
  }
  runs = std::move(ordered);
}

}  // namespace

InkMask ink_mask(const WordBitmap& bitmap, int margin) {
  InkMask mask;
  mask.margin = margin;
  mask.width = bitmap.width + 2 * margin;
  mask.height = bitmap.height + 2 * margin;
  const Grid rows = grown_rows(bitmap, margin, mask.width);
  std::vector<std::uint8_t> line(static_cast<std::size_t>(mask.width));
  for (int y = 0; y < mask.height; ++y) {
    std::fill(line.begin(), line.end(), 0);
    const int first = std::max(0, y - 2 * margin);
    const int last = std::min(bitmap.height - 1, y);
    for (int source = first; source <= last; ++source) {
      const std::uint8_t* from = &rows[static_cast<std::size_t>(source) * mask.width];
      for (int x = 0; x < mask.width; ++x) line[x] |= from[x];
    }
    add_runs_of_row(line.data(), mask.width, y, mask.runs);
  }
  order_for_early_rejection(mask.runs, mask.height);
  return mask;
}

}  // namespace talvenor::wordcloud
