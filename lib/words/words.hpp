#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/interruption.hpp"

#include "words/no_words_error.hpp"
#include "words/word_limits.hpp"

namespace talvenor::words {

// One counted word: the spelling shown (the most frequent one among those that fold
// together) and how often it occurs.
struct WordCount {
  std::string text;  // UTF-8
  std::int64_t count = 0;
};

// Tells whether a word can be drawn (whether some installed font has all its characters).
using WordFilter = std::function<bool(std::string_view)>;

// Leaves out of the text what is its structure rather than its words (see structure/): a chat
// export's header lines or parts, labels that start many lines, headings that only number,
// URLs, e-mail addresses, file and page names, chat placeholders and Aozora Bunko's ruby and
// notes; a text that holds nothing else is counted whole. Then splits UTF-8 text into words,
// counts together the spellings that differ only in case, in
// compatibility forms (ＰＤＦ, PDF), in how accents are composed, or in characters that draw
// nothing (soft hyphens, variation selectors), and the forms of a word where Snowball has a
// stemmer for its language (told by its script, and for Latin script by the text's stop
// words), shows each word as the text most often writes it, leaves out fillers (stop words,
// and Chinese words that carry no topic by the dictionary's tags) unless the text has nothing
// else, words without a letter (numbers), punctuation, one-character words and words longer
// than max_word_code_points, drops a trailing English possessive ('s or ’s), and returns the
// `max_words` most frequent words, most frequent first, ties in order of first appearance. Words
// that `drawable` (when given) refuses are left out before the most frequent are chosen.
// `interruption_point` is called every few milliseconds of work and may throw to abandon the count.
// A text of 256 KiB or more is counted on two worker threads beside the caller's, with the
// same result; the interruption point is called on the caller's thread only.
// Throws NoWordsError when no word remains; the result is empty only when `drawable` refused every
// word. Bytes that are not UTF-8 count as separators. Memory stays within about twice the text's
// size: a text of more distinct spellings than one for every 128 bytes of it (and more than
// 262,144) has its rarest spellings forgotten as it is counted, so the counts of words that are
// rare at first may come out a little low.
std::vector<WordCount> count_words(std::string_view text, std::size_t max_words = 200,
                                   const base::Interruption& interruption_point = {},
                                   const WordFilter& drawable = {});

// How runs of ASCII text are segmented: by a scanner of their own that gives exactly the
// segments ICU would give, or through ICU (for tests of that equivalence).
enum class AsciiRuns { scanned, through_icu };

// The words of `text` in order of appearance, as each script's segmenter finds them, before
// any filtering, folding or counting: Chinese by its dictionary, Japanese by morphology (its
// nouns, and its verbs and adjectives in their base form where the text writes that form), the
// rest by ICU's word boundaries. Each sentence of Han characters is Chinese or Japanese by
// what it and the sentences beside it hold.
std::vector<std::string> split_words(std::string_view text,
                                     AsciiRuns ascii_runs = AsciiRuns::scanned);

// Which segmenter serves Japanese on this system: "mecab" (MeCab with its dictionary) or
// "icu" (ICU's dictionary, when MeCab or its dictionary is missing).
std::string_view japanese_segmenter();

}  // namespace talvenor::words
