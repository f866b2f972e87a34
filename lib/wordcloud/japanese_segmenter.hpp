#pragma once

#include <memory>

#include "wordcloud/japanese_morphology.hpp"
#include "wordcloud/segmenter.hpp"

namespace talvenor::wordcloud {

// Runs of Japanese text. With morphological analysis: nouns as written, verbs and adjectives
// in their base form, everything else (particles, auxiliaries, symbols, pronouns, numbers and
// dependent words) left out; the stop list then takes the light verbs. Without it, the
// fallback segmenter's words. Either way adjacent katakana words are joined into one.
class JapaneseSegmenter final : public Segmenter {
 public:
  // `morphology` may be null: the fallback then serves.
  JapaneseSegmenter(std::unique_ptr<JapaneseMorphology> morphology, Segmenter& fallback)
      : morphology_(std::move(morphology)), fallback_(fallback) {}
  void segment(std::string_view run, WordSink& sink) override;

 private:
  std::unique_ptr<JapaneseMorphology> morphology_;
  Segmenter& fallback_;
};

}  // namespace talvenor::wordcloud
