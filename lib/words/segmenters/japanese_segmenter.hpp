#pragma once

#include <functional>
#include <memory>

#include "words/segmenters/japanese_morphology.hpp"
#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Runs of Japanese text. With morphological analysis: nouns as written, verbs and adjectives
// in their base form, everything else (particles, auxiliaries, symbols, pronouns, numbers and
// dependent words) left out; the stop list then takes the light verbs. Without it, the
// fallback segmenter's words. Either way adjacent katakana words are joined into one.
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

  MorphologyOpener open_;
  std::unique_ptr<JapaneseMorphology> morphology_;
  bool opened_ = false;
  Segmenter& fallback_;
};

}  // namespace talvenor::words
