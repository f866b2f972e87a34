#include "wordcloud/placing/clear_stretches.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace talvenor::wordcloud {

ClearStretches::ClearStretches(int width) { keep({0, width}); }

// Walks the row a word at a time: clear and claimed words pass at once, the others bit run by
// bit run.
ClearStretches::ClearStretches(const std::uint64_t* row, int width) {
  int begin = 0;  // where the stretch being walked began, or -1 between stretches
  for (int i = 0; i * 64 < width; ++i) {
    const int base = i * 64;
    const int valid = std::min(64, width - base);
    std::uint64_t value = row[i];
    if (valid < 64) value |= ~std::uint64_t{0} << valid;  // bits past the row's end end a stretch
    if (value == 0) {
      if (begin < 0) begin = base;
      continue;
    }
    for (int at = 0; at < 64;) {
      if (begin < 0 && (value >> at & 1) == 0) begin = base + at;
      if (begin >= 0) {  // in a stretch: it ends at the next claimed pixel
        const int clear = std::countr_zero(value >> at);
        at += clear;
        if (at >= 64) break;
        keep({begin, base + at});
        begin = -1;
      }
      at += std::countr_one(value >> at);
      if (at < 64) begin = base + at;
    }
  }
  if (begin >= 0) keep({begin, width});
}

void ClearStretches::keep(Stretch stretch) {
  if (stretch.length() <= 0) return;
  if (count_ == kept_count) {
    if (stretch.length() <= kept_[count_ - 1].length()) {
      longest_passed_over_ = std::max(longest_passed_over_, stretch.length());
      return;
    }
    longest_passed_over_ = std::max(longest_passed_over_, kept_[count_ - 1].length());
    --count_;
  }
  int at = count_++;
  for (; at > 0 && kept_[at - 1].length() < stretch.length(); --at) kept_[at] = kept_[at - 1];
  kept_[at] = stretch;
}

}  // namespace talvenor::wordcloud
