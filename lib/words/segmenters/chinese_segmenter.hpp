#pragma once

#include <cstddef>
#include <vector>

#include "words/segmenters/chinese_dictionary.hpp"
#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Runs of Han characters of Chinese text, by the dictionary: of every way to cut the run into
// dictionary words, the one whose words' summed log-probabilities are highest. Stretches of
// two or more characters that this leaves as single characters (traditional Chinese, which
// the dictionary mostly lacks, and unknown names) go to the fallback segmenter instead, whose
// words are kept unless they glue a character of grammar to another.
class ChineseSegmenter final : public Segmenter {
 public:
  ChineseSegmenter(const ChineseDictionary& dictionary, Segmenter& fallback)
      : dictionary_(dictionary), fallback_(fallback) {}
  void segment(std::string_view run, WordSink& sink) override;

 private:
  void decode(std::string_view run);
  void find_best_route();
  void emit_singles(std::string_view run, std::size_t from, std::size_t to, WordSink& sink);

  const ChineseDictionary& dictionary_;
  Segmenter& fallback_;
  // Per character of the run: its code point and byte offset (one more offset, the end),
  // and of the best route from it: its score and the last character of its first word.
  std::vector<char32_t> characters_;
  std::vector<std::size_t> offsets_;
  std::vector<double> scores_;
  std::vector<std::size_t> word_ends_;
};

}  // namespace talvenor::words
