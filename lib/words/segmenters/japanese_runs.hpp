#pragma once

#include <vector>

#include "words/segmenters/cjk_runs.hpp"

namespace talvenor::words {

// Marks the runs that read as Japanese rather than Chinese: a run that holds kana, a run whose
// sentence holds kana or a character only Japanese writes, and a short sentence (a heading, an
// item of a list, an address) beside a sentence that does, unless it holds a character only
// Chinese writes. Chinese writes no kana.
void mark_japanese_runs(std::vector<CjkRun>& runs);

}  // namespace talvenor::words
