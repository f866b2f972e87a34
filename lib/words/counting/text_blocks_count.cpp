/*
 * Splits a text into sections with for_each_text_block, cuts each section into runs of whole
 * blocks, and counts the runs either on the calling thread or through SectionWorkers. Each section
 * is split into words once, and all its runs share those words through a shared pointer, so runs
 * counted on other threads can keep them alive. Runs are views into text when the filter left the
 * section in place, and copies otherwise.
 */
#include "words/counting/text_blocks_count.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "words/counting/section_workers.hpp"
#include "words/segmenters/text_blocks.hpp"
#include "words/segmenters/word_splitter.hpp"
#include "words/structure/structured_text.hpp"

namespace talvenor::words {
namespace {

using SharedWords = std::shared_ptr<const DocumentWords>;

// These bound a run's size when several threads count. With 4 threads, a 1 MiB section gives 1 MiB
// / 16 = 64 KiB runs; a 100 KiB section's 6.25 KiB is raised to 64 KiB, and an 8 MiB section's 512
// KiB is cut to 256 KiB.
constexpr std::size_t least_run_bytes = std::size_t{64} << 10;
constexpr std::size_t most_run_bytes = std::size_t{256} << 10;

// Tells whether part's bytes lie within text's. std::less_equal gives a total order even on
// pointers into different arrays, such as a filtered copy's, where the built-in <= does not.
bool lies_in(std::string_view part, std::string_view text) {
  const std::less_equal<const char*> not_after;
  return not_after(text.data(), part.data()) &&
         not_after(part.data() + part.size(), text.data() + text.size());
}

// Hands `count` the blocks of `section` in runs of whole blocks of about `run_bytes` or more,
// with the section's own words, stepping the clock over each.
template <class Count>
void for_each_run_of_blocks(std::string_view section, std::size_t run_bytes,
                            const base::Interruption& clock, Count&& count) {
  // Splitting the whole section once gives every run the section's own words; the shared pointer
  // lets runs counted on worker threads hold those words after this function returns.
  const auto words =
      std::make_shared<const DocumentWords>(WordSplitter::document_words_of(section, clock));
  std::size_t run_start = 0;
  for (std::size_t start = 0; start < section.size();) {
    const std::size_t end = block_end(section, start);
    clock.advance(end - start);
    // A run closes at the first block end at least run_bytes past its start, or at the section's
    // end, and blocks are never split. With run_bytes of 64 KiB and 40 KiB blocks, each run holds
    // two blocks (80 KiB), and the last run may hold one.
    if (end - run_start >= run_bytes || end == section.size()) {
      count(section.substr(run_start, end - run_start), words);
      run_start = end;
    }
    start = end;
  }
}

void count_here(std::string_view text, const StructureFilter& filter,
                const base::Interruption& clock, SectionedCount& total) {
  // One counter serves every section in turn. Each section becomes a single run, because a
  // run_bytes equal to the section's size closes a run only at its end.
  SectionCounter counter(clock);
  for_each_text_block(text, filter, clock, [&](std::string_view section) {
    for_each_run_of_blocks(section, section.size(), clock,
                           [&](std::string_view blocks, const SharedWords& words) {
                             total.add(counter.count_blocks(blocks, *words));
                           });
  });
}

}  // namespace

void count_text_blocks(std::string_view text, const StructureFilter& filter, unsigned threads,
                       const base::Interruption& clock, SectionedCount& total) {
  // A thread count of 0 is treated like 1.
  if (threads <= 1) {
    count_here(text, filter, clock, total);
    return;
  }
  const SectionWorkers::Add add = [&total](const SectionCount& counted) { total.add(counted); };
  SectionWorkers workers(threads, clock, SectionWorkers::Caller::helps);
  for_each_text_block(text, filter, clock, [&](std::string_view section) {
    // A section the filter changed is a copy, valid only during this call.
    const bool lasting = lies_in(section, text);
    // Runs that keep every thread busy, and few enough that adding their counts stays cheap.
    const std::size_t run_bytes =
        std::clamp(section.size() / (4 * threads), least_run_bytes, most_run_bytes);
    for_each_run_of_blocks(section, run_bytes, clock,
                           [&](std::string_view blocks, const SharedWords& words) {
                             // A run of a filtered copy is passed as a string, because the copy
                             // ends when this callback returns; a run of text itself is passed as
                             // a view.
                             if (lasting) {
                               workers.count_blocks(blocks, words, add);
                             } else {
                               workers.count_blocks(std::string(blocks), words, add);
                             }
                           });
  });
  // Called after the last section has been handed out, so every run's count is added to total
  // through add.
  workers.finish(add);
}

}  // namespace talvenor::words
