#include "wordcloud/placing/ink_mask.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace talvenor::wordcloud {

namespace {

// The stretch of one line of the bitmap (a row, or for an upright word a column) from its first
// to its last inked pixel; empty when first > last.
struct Span {
  int first = 0;
  int last = -1;
};

std::vector<Span> ink_spans(const fonts::WordBitmap& bitmap, bool along_columns) {
  const int lines = along_columns ? bitmap.width : bitmap.height;
  const int length = along_columns ? bitmap.height : bitmap.width;
  std::vector<Span> spans(static_cast<std::size_t>(lines), Span{length, -1});
  for (int y = 0; y < bitmap.height; ++y) {
    const std::uint8_t* row = &bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width];
    for (int x = 0; x < bitmap.width; ++x) {
      if (row[x] == 0) continue;
      Span& span = spans[static_cast<std::size_t>(along_columns ? x : y)];
      const int at = along_columns ? y : x;
      span.first = std::min(span.first, at);
      span.last = std::max(span.last, at);
    }
  }
  return spans;
}

// For each line of the mask, the hull of the bitmap's spans within `margin` lines of it, grown
// by `grow` at both ends, in mask coordinates (`shift` is the bitmap's offset along the line,
// `line_offset` across).
std::vector<Span> grown_spans(const std::vector<Span>& spans, int mask_lines, int line_offset,
                              int margin, int grow, int shift) {
  std::vector<Span> grown(static_cast<std::size_t>(mask_lines), Span{});
  const int count = static_cast<int>(spans.size());
  for (int line = 0; line < mask_lines; ++line) {
    Span hull{1 << 30, -1};
    for (int source = line - line_offset - margin; source <= line - line_offset + margin;
         ++source) {
      if (source < 0 || source >= count || spans[source].last < spans[source].first) continue;
      hull.first = std::min(hull.first, spans[source].first);
      hull.last = std::max(hull.last, spans[source].last);
    }
    if (hull.last >= hull.first)
      grown[line] = {hull.first + shift - grow, hull.last + shift + grow};
  }
  return grown;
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

// Turns the column spans of an upright word into row runs.
void add_runs_from_columns(const std::vector<Span>& columns, InkMask& mask) {
  for (int y = 0; y < mask.height; ++y) {
    int x = 0;
    while (x < mask.width) {
      const auto covers = [&](int column) {
        return columns[column].first <= y && y <= columns[column].last;
      };
      if (!covers(x)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < mask.width && covers(x)) ++x;
      mask.runs.push_back({y, start, x - start});
    }
  }
}

}  // namespace

InkMask ink_mask(const fonts::WordBitmap& bitmap, bool vertical, int margin, int end_gap) {
  InkMask mask;
  mask.offset_x = margin + (vertical ? 0 : end_gap);
  mask.offset_y = margin + (vertical ? end_gap : 0);
  mask.width = bitmap.width + 2 * mask.offset_x;
  mask.height = bitmap.height + 2 * mask.offset_y;
  mask.runs.reserve(static_cast<std::size_t>(mask.height));
  const auto spans = ink_spans(bitmap, vertical);
  if (vertical) {
    add_runs_from_columns(
        grown_spans(spans, mask.width, mask.offset_x, margin, margin + end_gap, mask.offset_y),
        mask);
  } else {
    const auto rows =
        grown_spans(spans, mask.height, mask.offset_y, margin, margin + end_gap, mask.offset_x);
    for (int y = 0; y < mask.height; ++y) {
      if (rows[y].last >= rows[y].first) {
        mask.runs.push_back({y, rows[y].first, rows[y].last - rows[y].first + 1});
      }
    }
  }
  order_for_early_rejection(mask.runs, mask.height);
  return mask;
}

}  // namespace talvenor::wordcloud
