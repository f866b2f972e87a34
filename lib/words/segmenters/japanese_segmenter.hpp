#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "words/segmenters/japanese_morphology.hpp"
#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Runs of Japanese text. With morphological analysis: nouns as written (a place name with its
// suffix: 東京都), verbs and adjectives in their base form where the text writes that form
// somewhere (a verb only ever conjugated, 去っ, is not a word of the text), everything else
// (particles, auxiliaries, symbols, pronouns, numbers and dependent words) left out; the stop
// list then takes the light verbs. Without it, the fallback segmenter's words. Either way
// adjacent katakana words are joined into one.
class JapaneseSegmenter final : public Segmenter {
 public:
  using MorphologyOpener = std::function<std::unique_ptr<JapaneseMorphology>()>;

  // `open` is called once, when the first Japanese run comes; it may give null, and the
  // fallback then serves.
  JapaneseSegmenter(MorphologyOpener open, Segmenter& fallback)
      : open_(std::move(open)), fallback_(fallback) {}
  void segment(std::string_view run, WordSink& sink) override;

 private:
  JapaneseMorphology* morphology();
  void predicate(std::string_view surface, std::string_view base_form, WordSink& sink);

  MorphologyOpener open_;
  std::unique_ptr<JapaneseMorphology> morphology_;
  bool opened_ = false;
  Segmenter& fallback_;
  // Base forms written as such, and how often each base form not written yet was conjugated.
  // Both are bounded by the dictionary's verbs and adjectives.
  std::unordered_set<std::string> written_base_forms_;
  std::unordered_map<std::string, std::int64_t> conjugated_;
};

}  // namespace talvenor::words
