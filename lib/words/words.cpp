#include "words/words.hpp"

#include <algorithm>
#include <optional>
#include <thread>

#include "base/interruption.hpp"
#include "words/counting/counting_sink.hpp"
#include "words/counting/section_count.hpp"
#include "words/counting/spelling_counter.hpp"
#include "words/counting/text_blocks_count.hpp"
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

// A text this long has its blocks counted apart on worker threads; a shorter one is counted
// sooner than the threads would start.
constexpr std::size_t blocks_apart_bytes = std::size_t{256} << 10;
// Two workers beside the caller's thread, which filters the lines, adds the counts and counts
// runs of blocks itself while it would wait: more would save little and keep more memory (each
// has its segmenters and a run's tallies).
constexpr unsigned most_counting_threads = 2;

unsigned counting_threads() {
  return std::clamp(std::thread::hardware_concurrency(), 1U, most_counting_threads);
}

// The ranked words of the tallies; nothing when they hold none.
std::optional<std::vector<WordCount>> ranked(const SpellingTallies& tallies, std::size_t max_words,
                                             const base::Interruption& clock,
                                             const WordFilter& drawable) {
  bool any_word = false;
  const WordFilter seen_and_drawable = [&](std::string_view word) {
    any_word = true;
    return !drawable || drawable(word);
  };
  std::vector<WordCount> words = rank_words(tallies, max_words, clock, seen_and_drawable);
  if (!any_word) return std::nullopt;
  return words;
}

// The words of `text`, of its lines as `structure` leaves them when one is given; nothing
// when it has none.
std::optional<std::vector<WordCount>> counted_words(std::string_view text,
                                                    const StructureFilter* structure,
                                                    std::size_t max_words,
                                                    const base::Interruption& clock,
                                                    const WordFilter& drawable) {
  // Two letters and a separator at least make a word.
  const std::size_t most_words = text.size() / 3 + 1;
  if (structure != nullptr && text.size() >= blocks_apart_bytes) {
    SectionedCount total(spelling_limit(text.size()), most_words, clock);
    count_text_blocks(text, *structure, counting_threads(), clock, total);
    return ranked(total.tallies(), max_words, clock, drawable);
  }
  SpellingCounter counter(spelling_limit(text.size()), most_words, clock);
  CountingSink sink(counter);
  WordSplitter splitter(AsciiRuns::scanned, open_system_morphology, clock);
  if (structure != nullptr) {
    for_each_text_block(text, *structure, clock,
                        [&](std::string_view block) { splitter.split(block, sink); });
  } else {
    splitter.split(text, sink);
  }
  return ranked(counter.tallies(), max_words, clock, drawable);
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
