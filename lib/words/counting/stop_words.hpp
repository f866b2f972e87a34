#pragma once

#include <string_view>

namespace talvenor::words {

// Whether a case-folded word (apostrophes as U+0027) is a function word of English, Chinese
// (in simplified and traditional characters), Japanese, Russian, German, French or Spanish:
// articles, pronouns, auxiliaries, light verbs, prepositions, conjunctions, particles, common
// adverbs and the like. Such words carry no topic and are left out of the cloud.
bool is_stop_word(std::string_view folded_word);

}  // namespace talvenor::words
