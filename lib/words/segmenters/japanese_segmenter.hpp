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

// What a stretch of text left open about verbs and adjectives: the base forms it writes as
// such, and how often each base form it never writes was conjugated in it. A later stretch's
// writing of a base form lets its conjugations count.
struct OpenPredicates {
  std::unordered_set<std::string> written;
  std::unordered_map<std::string, std::int64_t> conjugated;
};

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

  // What the runs segmented so far left open, forgotten here: the runs that follow are
  // segmented as if they began a text.
  OpenPredicates take_open_predicates();

 private:
  JapaneseMorphology* morphology();
  void predicate(std::string_view surface, std::string_view base_form, WordSink& sink);

  MorphologyOpener open_;
  std::unique_ptr<JapaneseMorphology> morphology_;
  bool opened_ = false;
  Segmenter& fallback_;
  // Base forms written as such, and how often each base form not written yet was conjugated.
  // Both are bounded by the dictionary's verbs and adjectives.
  OpenPredicates predicates_;
};

}  // namespace talvenor::words
