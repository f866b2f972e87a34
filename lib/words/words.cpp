#include "words/words.hpp"

#include <optional>

#include "base/interruption.hpp"
#include "words/counting/counting_sink.hpp"
#include "words/counting/spelling_counter.hpp"
#include "words/counting/word_ranking.hpp"
#include "words/segmenters/word_splitter.hpp"
#include "words/structure/structured_text.hpp"

namespace talvenor::words {
namespace {

std::unique_ptr<JapaneseMorphology> open_system_morphology() { return open_japanese_morphology(); }

class CollectingSink final : public WordSink {
 public:
  void word(std::string_view word) override { words.emplace_back(word); }
  std::vector<std::string> words;
};

// The words of `text`, of its lines as `structure` leaves them when one is given; nothing
// when it has none.
std::optional<std::vector<WordCount>> counted_words(std::string_view text,
                                                    const StructureFilter* structure,
                                                    std::size_t max_words,
                                                    const base::Interruption& clock,
                                                    const WordFilter& drawable) {
  // Two letters and a separator at least make a word.
  SpellingCounter counter(spelling_limit(text.size()), text.size() / 3 + 1, clock);
  CountingSink sink(counter);
  WordSplitter splitter(AsciiRuns::scanned, open_system_morphology, clock);
  if (structure != nullptr) {
    for_each_text_block(text, *structure, clock,
                        [&](std::string_view block) { splitter.split(block, sink); });
  } else {
    splitter.split(text, sink);
  }
  bool any_word = false;
  const WordFilter seen_and_drawable = [&](std::string_view word) {
    any_word = true;
    return !drawable || drawable(word);
  };
  std::vector<WordCount> words = rank_words(counter.tallies(), max_words, clock, seen_and_drawable);
  if (!any_word) return std::nullopt;
  return words;
}

}  // namespace

std::vector<WordCount> count_words(std::string_view text, std::size_t max_words,
                                   const base::Interruption& interruption_point,
                                   const WordFilter& drawable) {
  const StructureFilter structure(survey_structure(text));
  std::optional<std::vector<WordCount>> words =
      counted_words(text, &structure, max_words, interruption_point, drawable);
  // A text that is all structure (header lines, addresses) still shows what it holds.
  if (!words) words = counted_words(text, nullptr, max_words, interruption_point, drawable);
  if (!words) throw NoWordsError();
  return std::move(*words);
}

std::vector<std::string> split_words(std::string_view text, AsciiRuns ascii_runs) {
  const base::Interruption clock;
  CollectingSink sink;
  WordSplitter(ascii_runs, open_system_morphology, clock).split(text, sink);
  return std::move(sink.words);
}

std::string_view japanese_segmenter() { return open_japanese_morphology() ? "mecab" : "icu"; }

}  // namespace talvenor::words
