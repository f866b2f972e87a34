#pragma once

#include <string_view>

#include "words/counting/language.hpp"

namespace talvenor::words {

// Whether a case-folded word (apostrophes as U+0027) is a filler: a word of Chinese or
// Japanese that carries no topic (particles, pronouns, adverbs, conjunctions, numerals and
// measure words, light verbs, words most texts use), or a word of the Russian stop list or of
// the stop list of the text's language of Latin script.
bool is_stop_word(std::string_view folded_word, Language latin_language = Language::english);

}  // namespace talvenor::words
