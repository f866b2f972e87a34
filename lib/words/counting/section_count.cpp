#include "words/counting/section_count.hpp"

#include <limits>

#include "words/counting/counting_sink.hpp"
#include "words/segmenters/japanese_morphology.hpp"

namespace talvenor::words {
namespace {

std::unique_ptr<JapaneseMorphology> open_system_morphology() { return open_japanese_morphology(); }

}  // namespace

SectionCounter::SectionCounter(const base::Interruption& clock)
    : clock_(clock),
      splitter_(AsciiRuns::scanned, open_system_morphology, clock),
      block_counter_(std::numeric_limits<std::size_t>::max(), 0, clock) {}

SectionCount SectionCounter::count(std::string_view section) {
  // A section is bounded, so nothing of it is forgotten; two letters and a separator at least
  // make a word.
  SpellingCounter counter(std::numeric_limits<std::size_t>::max(), section.size() / 3 + 1, clock_);
  CountingSink sink(counter);
  splitter_.split(section, sink);
  return {counter.take_tallies(), counter.occurrences(), splitter_.take_open_predicates()};
}

// A run's count is a copy of the counter's tallies, of their size: the counter keeps its
// room for the next run, which then seldom needs fresh memory.
SectionCount SectionCounter::count_blocks(std::string_view blocks, const DocumentWords& words) {
  block_counter_.clear();
  CountingSink sink(block_counter_);
  splitter_.split_blocks_of(blocks, words, sink);
  return {block_counter_.tallies(), block_counter_.occurrences(), splitter_.take_open_predicates()};
}

SectionedCount::SectionedCount(std::size_t limit, std::size_t most_words,
                               const base::Interruption& clock)
    : spellings_(limit, most_words, clock) {}

void SectionedCount::add(const SectionCount& section) {
  spellings_.add_section(section.tallies, section.words);
  add_predicates(section.predicates);
}

// A base form first written in this section brings the conjugations seen before it; one
// conjugated here counts when an earlier section wrote it, else waits for a later one.
void SectionedCount::add_predicates(const OpenPredicates& predicates) {
  for (const std::string& base_form : predicates.written) {
    if (!open_.written.insert(base_form).second) continue;
    const auto waiting = open_.conjugated.find(base_form);
    if (waiting == open_.conjugated.end()) continue;
    spellings_.add_more(base_form, waiting->second);
    open_.conjugated.erase(waiting);
  }
  for (const auto& [base_form, count] : predicates.conjugated) {
    if (open_.written.contains(base_form)) {
      spellings_.add_more(base_form, count);
    } else {
      open_.conjugated[base_form] += count;
    }
  }
}

}  // namespace talvenor::words
