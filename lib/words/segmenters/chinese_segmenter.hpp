#pragma once

#include <cstddef>
#include <vector>

#include "words/segmenters/chinese_dictionary.hpp"
#include "words/segmenters/document_words.hpp"
#include "words/segmenters/segmenter.hpp"
#include "words/segmenters/simplified_forms.hpp"
#include "words/segmenters/unknown_word_model.hpp"

namespace talvenor::words {

// Runs of Han characters of Chinese text, by the dictionary: of every way to cut the run into
// dictionary words and the document's own words, the one whose words' summed log-probabilities
// are highest. Stretches of two or more characters that this leaves as single characters (names
// and other words the dictionary lacks) are cut by the model of unknown words, and a character
// of grammar at either edge of what it finds is a word of its own; the fallback segmenter cuts
// what the model does not know (letters, kana) within them. Traditional characters are
// looked up in their simplified form; words are given as the run writes them.
class ChineseSegmenter final : public Segmenter {
 public:
  ChineseSegmenter(const ChineseDictionary& dictionary, const UnknownWordModel& unknown_words,
                   const SimplifiedForms& forms, Segmenter& fallback)
      : dictionary_(dictionary),
        unknown_words_(unknown_words),
        forms_(forms),
        fallback_(fallback) {}

  // The words of the document at hand, which the route may take beside the dictionary's.
  void use_document_words(DocumentWords words) { document_words_ = std::move(words); }

  void segment(std::string_view run, WordSink& sink) override;

 private:
  void decode(std::string_view run);
  void find_best_route();
  void emit_singles(std::string_view run, std::size_t from, std::size_t to, WordSink& sink);
  void emit_unknown(std::string_view run, std::size_t from, std::size_t to, WordSink& sink);
  void emit(std::string_view run, std::size_t from, std::size_t to, WordSink& sink) const;
  bool is_dictionary_word(std::size_t from, std::size_t to) const;

  const ChineseDictionary& dictionary_;
  const UnknownWordModel& unknown_words_;
  const SimplifiedForms& forms_;
  Segmenter& fallback_;
  DocumentWords document_words_;
  // Per character of the run: its code point in simplified form and byte offset (one more
  // offset, the end), and of the best route from it: its score and the last character of its
  // first word.
  std::vector<char32_t> characters_;
  std::vector<std::size_t> offsets_;
  std::vector<double> scores_;
  std::vector<std::size_t> word_ends_;
  UnknownWordModel::Scratch scratch_;
  std::vector<std::size_t> unknown_ends_;
};

}  // namespace talvenor::words
