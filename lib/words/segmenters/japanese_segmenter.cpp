#include "words/segmenters/japanese_segmenter.hpp"

#include <algorithm>
#include <array>

#include "base/utf8.hpp"
#include "words/segmenters/katakana_joiner.hpp"

namespace talvenor::words {
namespace {

using namespace std::string_view_literals;

// The analysis of a sentence takes memory in proportion to its length; a run longer than
// this (it has no punctuation at all) is analysed in pieces.
constexpr std::size_t most_sentence_bytes = 4096;

enum class Keep { nothing, surface, base_form };

template <std::size_t Size>
bool is_one_of(std::string_view value, const std::array<std::string_view, Size>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

Keep what_to_keep(const Morpheme& morpheme) {
  // Nouns that stand for something: not pronouns, numbers, suffixes or dependent nouns
  // (こと, もの, ため).
  static constexpr std::array not_content_nouns = {"非自立"sv, "代名詞"sv, "数"sv, "接尾"sv,
                                                   "特殊"sv};
  // Verbs and adjectives that carry meaning, not those that only lean on another word.
  static constexpr std::array not_content_predicates = {"非自立"sv, "接尾"sv};
  if (morpheme.part_of_speech == "名詞") {
    return is_one_of(morpheme.subclass, not_content_nouns) ? Keep::nothing : Keep::surface;
  }
  if (morpheme.part_of_speech == "動詞" || morpheme.part_of_speech == "形容詞") {
    if (is_one_of(morpheme.subclass, not_content_predicates)) return Keep::nothing;
    return morpheme.base_form.empty() ? Keep::surface : Keep::base_form;
  }
  return Keep::nothing;
}

// Where to end a piece of at most most_sentence_bytes of `run` that starts at `start`: after
// the last hiragana there that is followed by something else, as a particle is, or at the
// last character boundary when there is none.
std::size_t piece_end(std::string_view run, std::size_t start) {
  if (run.size() - start <= most_sentence_bytes) return run.size();
  std::size_t boundary = start;
  std::size_t after_hiragana = start;
  bool previous_is_hiragana = false;
  for (std::size_t position = start; position < start + most_sentence_bytes;) {
    const base::CodePoint c = base::code_point_at(run, position);
    const bool hiragana = c.value >= 0x3041 && c.value <= 0x309F;
    if (previous_is_hiragana && !hiragana) after_hiragana = position;
    previous_is_hiragana = hiragana;
    boundary = position;
    position += c.length;
  }
  return after_hiragana > start ? after_hiragana : std::max(boundary, start + 1);
}

}  // namespace

JapaneseMorphology* JapaneseSegmenter::morphology() {
  if (!opened_) {
    morphology_ = open_();
    opened_ = true;
  }
  return morphology_.get();
}

void JapaneseSegmenter::segment(std::string_view run, WordSink& sink) {
  KatakanaJoiner joiner(sink);
  JapaneseMorphology* const analysis = morphology();
  if (analysis == nullptr) {
    fallback_.segment(run, joiner);
    joiner.flush();
    return;
  }
  for (std::size_t start = 0; start < run.size();) {
    const std::size_t end = piece_end(run, start);
    analysis->analyse(run.substr(start, end - start), [&](const Morpheme& morpheme) {
      switch (what_to_keep(morpheme)) {
        case Keep::surface:
          joiner.word(morpheme.surface);
          break;
        case Keep::base_form:
          joiner.flush();
          joiner.word(morpheme.base_form);
          break;
        case Keep::nothing:
          joiner.flush();
          break;
      }
    });
    joiner.flush();
    start = end;
  }
}

}  // namespace talvenor::words
