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

enum class Keep { nothing, surface, place_name, place_suffix, base_form };

template <std::size_t Size>
bool is_one_of(std::string_view value, const std::array<std::string_view, Size>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

Keep what_to_keep(const Morpheme& morpheme) {
  // Nouns that stand for something: not pronouns, numbers, suffixes, dependent nouns (こと,
  // もの, ため) or nouns that serve as adverbs of time and amount (今日, 時間, 最近).
  static constexpr std::array not_content_nouns = {"非自立"sv, "代名詞"sv, "数"sv,
                                                   "接尾"sv,   "特殊"sv,   "副詞可能"sv};
  // Verbs and adjectives that carry meaning, not those that only lean on another word.
  static constexpr std::array not_content_predicates = {"非自立"sv, "接尾"sv};
  if (morpheme.part_of_speech == "名詞") {
    // A place name keeps its suffix (東京 + 都, 葛飾 + 区), which alone is no word.
    if (morpheme.detail == "地域") {
      if (morpheme.subclass == "固有名詞") return Keep::place_name;
      if (morpheme.subclass == "接尾") return Keep::place_suffix;
    }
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
    std::string_view place;  // held back for the suffix that may follow it
    const auto flush_place = [&] {
      if (!place.empty()) joiner.word(place);
      place = {};
    };
    analysis->analyse(run.substr(start, end - start), [&](const Morpheme& morpheme) {
      const Keep keep = what_to_keep(morpheme);
      if (keep == Keep::place_suffix && !place.empty() &&
          place.data() + place.size() == morpheme.surface.data()) {
        joiner.word(std::string_view(place.data(), place.size() + morpheme.surface.size()));
        place = {};
        return;
      }
      flush_place();
      switch (keep) {
        case Keep::surface:
          joiner.word(morpheme.surface);
          break;
        case Keep::place_name:
          place = morpheme.surface;
          break;
        case Keep::base_form:
          joiner.flush();
          predicate(morpheme.surface, morpheme.base_form, joiner);
          break;
        case Keep::nothing:
        case Keep::place_suffix:
          joiner.flush();
          break;
      }
    });
    flush_place();
    joiner.flush();
    start = end;
  }
}

OpenPredicates JapaneseSegmenter::take_open_predicates() {
  OpenPredicates open = std::move(predicates_);
  predicates_ = {};
  return open;
}

void JapaneseSegmenter::predicate(std::string_view surface, std::string_view base_form,
                                  WordSink& sink) {
  if (surface == base_form) {
    if (predicates_.written.emplace(base_form).second) {
      // Its conjugations seen before count from here, where the text first writes it.
      const auto conjugated = predicates_.conjugated.find(std::string(base_form));
      if (conjugated != predicates_.conjugated.end()) {
        for (std::int64_t i = 0; i < conjugated->second; ++i) sink.word(base_form);
        predicates_.conjugated.erase(conjugated);
      }
    }
    sink.word(base_form);
    return;
  }
  if (predicates_.written.contains(std::string(base_form))) {
    sink.word(base_form);
  } else {
    ++predicates_.conjugated[std::string(base_form)];
  }
}

}  // namespace talvenor::words
