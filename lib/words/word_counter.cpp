#include "words/word_counter.hpp"

#include <algorithm>
#include <optional>
#include <thread>

#include "base/utf8.hpp"
#include "words/counting/section_count.hpp"
#include "words/counting/section_cutter.hpp"
#include "words/counting/section_workers.hpp"
#include "words/counting/word_ranking.hpp"

namespace talvenor::words {
namespace {

// The most that is added to the sections at once, so a whole text given in one piece is not
// copied whole and the interruption point is met between its lines' filtering.
constexpr std::size_t piece_bytes = std::size_t{64} << 10;

// A text of a few sections is counted sooner than workers would start, and in less memory:
// their sections in flight would add up to the text's size.
unsigned thread_count(std::uint64_t expected_bytes, unsigned threads) {
  if (threads > 0) return threads;
  if (expected_bytes < 8 * WordCounter::default_section_bytes) return 1;
  return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace

struct WordCounter::Sections {
  Sections(std::uint64_t expected_bytes, base::Interruption interruption_point, unsigned threads,
           std::size_t section_bytes)
      : clock(std::move(interruption_point)),
        total(spelling_limit(expected_bytes),
              static_cast<std::size_t>(
                  std::min<std::uint64_t>(expected_bytes / 3 + 1, spelling_limit(expected_bytes))),
              clock),
        cutter(section_bytes, [this](std::string&& section) { count(std::move(section)); }) {
    if (threads > 1) {
      workers.emplace(threads, clock);
    } else {
      own.emplace(clock);
    }
  }

  void count(std::string&& section) {
    if (own) {
      total.add(own->count(section));
    } else {
      workers->count(std::move(section), add);
    }
  }

  const base::Interruption clock;
  SectionedCount total;
  SectionWorkers::Add add = [this](const SectionCount& section) { total.add(section); };
  SectionCutter cutter;
  std::optional<SectionCounter> own;
  std::optional<SectionWorkers> workers;
};

WordCounter::WordCounter(std::uint64_t expected_bytes, const base::Interruption& interruption_point,
                         unsigned threads, std::size_t section_bytes)
    : sections_(std::make_unique<Sections>(expected_bytes, interruption_point,
                                           thread_count(expected_bytes, threads), section_bytes)) {}

WordCounter::~WordCounter() = default;

void WordCounter::add(std::string_view piece) {
  for (std::size_t from = 0; from < piece.size();) {
    sections_->clock();
    const std::size_t to = base::utf8_piece_end(piece, from, piece_bytes);
    sections_->cutter.add(piece.substr(from, to - from));
    from = to;
  }
}

std::vector<WordCount> WordCounter::finish(std::size_t max_words, const WordFilter& drawable) {
  sections_->cutter.finish();
  if (sections_->workers) sections_->workers->finish(sections_->add);
  bool any_word = false;
  const WordFilter seen_and_drawable = [&](std::string_view word) {
    any_word = true;
    return !drawable || drawable(word);
  };
  std::vector<WordCount> words =
      rank_words(sections_->total.tallies(), max_words, sections_->clock, seen_and_drawable);
  if (!any_word) throw NoWordsError();
  return words;
}

}  // namespace talvenor::words
