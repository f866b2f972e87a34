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
  std::size_t hiragana = 0;
  bool spans_lines = false;
};

// The runs of Han and kana in `text`, in order.
std::vector<CjkRun> find_cjk_runs(std::string_view text);

// The run's characters without the line breaks and spaces that it spans.
std::string joined_lines(std::string_view run);

// Whether a block whose runs hold these characters reads as Japanese rather than Chinese:
// Japanese writes its grammar in hiragana, Chinese uses none (and katakana only in a rare
// loanword or name).
bool reads_as_japanese(const std::vector<CjkRun>& runs);

}  // namespace talvenor::words
