#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::words {

// A run of Han and kana characters (with the marks that follow them) within a block of text.
// A line break between two such characters, with any spaces around it, belongs to the run and
// is not a word boundary: hard-wrapped text breaks its lines in the middle of words.
struct CjkRun {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t characters = 0;
  std::size_t kana = 0;
  // Characters that only Japanese writes: 々, 〆 and the simplified forms of Japan's own.
  std::size_t japanese_only = 0;
  // Characters that only Chinese writes: 们, 这, 說, 吗.
  std::size_t chinese_only = 0;
  // Which sentence of the block the run is in: sentences end at 。！？!? and blank lines.
  std::size_t sentence = 0;
  // Bytes of ASCII letters and digits that touch the run on either side and are counted in
  // start and end: a Chinese word may hold them (T恤, 卡拉OK).
  std::size_t ascii_before = 0;
  std::size_t ascii_after = 0;
  bool spans_lines = false;
  bool japanese = false;  // set by mark_japanese_runs
};

// The runs of Han and kana in `text`, in order, in place of what `runs` held: its room is
// kept, so the blocks of a long text share one.
void find_cjk_runs(std::string_view text, std::vector<CjkRun>& runs);

// The run's characters without the line breaks and spaces that it spans.
std::string joined_lines(std::string_view run);

}  // namespace talvenor::words
