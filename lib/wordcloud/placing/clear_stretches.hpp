#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace talvenor::wordcloud {

// The longest stretches of unclaimed pixels of one board row, kept so that most positions of a
// run are ruled out without reading the row: the runs of a word are long, the stretches that
// could hold them few.
class ClearStretches {
 public:
  // A row of `width` pixels, none claimed.
  explicit ClearStretches(int width);
  // The stretches of the first `width` bits of `row` (bit i of word i / 64 standing for x = i).
  ClearStretches(const std::uint64_t* row, int width);

  int longest() const { return count_ == 0 ? 0 : kept_[0].length(); }

  // Narrows [from, to] to the starts x at which a run of `length` pixels may be clear: the
  // span from the first to the last start that some stretch holds. Leaves from > to when
  // none does.
  void narrow_to_holding(int length, int& from, int& to) const {
    if (longest_passed_over_ >= length) return;  // not every stretch that could hold it is known
    int first = to + 1, last = from - 1;
    for (int i = 0; i < count_ && kept_[i].length() >= length; ++i) {
      const int begin = std::max(from, kept_[i].begin);
      const int end = std::min(to, kept_[i].end - length);
      if (begin > end) continue;
      first = std::min(first, begin);
      last = std::max(last, end);
    }
    from = first;
    to = last;
  }

 private:
  struct Stretch {
    int begin = 0;
    int end = 0;  // one past its last pixel
    int length() const { return end - begin; }
  };
  void keep(Stretch stretch);

  static constexpr int kept_count = 4;
  std::array<Stretch, kept_count> kept_{};  // longest first
  int count_ = 0;
  int longest_passed_over_ = 0;  // the longest stretch not kept
};

}  // namespace talvenor::wordcloud
