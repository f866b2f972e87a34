#pragma once

#include "words/counting/language.hpp"
#include "words/counting/spelling_counter.hpp"

namespace talvenor::words {

// The language of Latin script that a text is in, told by its stop words: among the text's
// most frequent spellings, the language whose stop list they fill most often (each spelling
// weighed by its count; of equals, the first in Language's order). English when none of them
// is a stop word of any list.
Language latin_language(const SpellingTallies& tallies);

}  // namespace talvenor::words
