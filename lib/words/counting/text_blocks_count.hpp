#pragma once

#include <string_view>

#include "base/interruption.hpp"
#include "words/counting/section_count.hpp"
#include "words/structure/text_structure.hpp"

namespace talvenor::words {

// Counts a whole text as count_words splits it (its sections of whole lines as `filter` leaves
// them, each split in blocks with the section's own words) in runs of whole blocks counted
// apart, on `threads` worker threads and the caller's, which counts runs too rather than wait
// (1: on the caller's alone), and adds the runs' counts to `total` in the text's order: the
// same counts on any number of threads. The blocks of a section the filter leaves whole are
// counted where they lie in `text`. The interruption point is called on the caller's thread
// only.
void count_text_blocks(std::string_view text, const StructureFilter& filter, unsigned threads,
                       const base::Interruption& clock, SectionedCount& total);

}  // namespace talvenor::words
