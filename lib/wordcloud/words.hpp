#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::wordcloud {

// One counted word: the spelling shown (the most frequent one among those that fold
// together) and how often it occurs.
struct WordCount {
  std::string text;  // UTF-8
  std::int64_t count = 0;
};

// Thrown when a text holds no word worth drawing.
class NoWordsError : public std::runtime_error {
 public:
  NoWordsError() : std::runtime_error("the text holds no words to draw") {}
};

// Words longer than this many code points are not counted: nothing that long is worth drawing.
inline constexpr std::size_t max_word_code_points = 64;

// Splits UTF-8 text into words, folds case, leaves out stop words, numbers, punctuation,
// one-character words and words longer than max_word_code_points, drops a trailing English
// possessive ('s or ’s), and returns the `max_words` most frequent words, most frequent
// first, ties in order of first appearance. `interruption_point` is called every few
// milliseconds of work and may throw to abandon the count. Throws NoWordsError when no word
// remains. Bytes that are not UTF-8 count as separators. Memory stays within about twice the
// text's size: a text of more distinct spellings than one for every 128 bytes of it (and more
// than 262,144) has its rarest spellings forgotten as it is counted, so the counts of words
// that are rare at first may come out a little low.
std::vector<WordCount> count_words(std::string_view text, std::size_t max_words = 200,
                                   const std::function<void()>& interruption_point = {});

// How words are found: runs of ASCII text through a scanner of their own that gives exactly
// the segments ICU would give, or everything through ICU (for tests of that equivalence).
enum class Segmenter { fast, icu_only };

// The word segments of `text` (letter, kana and ideographic ones) in order of appearance,
// before any filtering, folding or counting.
std::vector<std::string> split_words(std::string_view text, Segmenter segmenter = Segmenter::fast);

}  // namespace talvenor::wordcloud
