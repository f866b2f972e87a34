#pragma once

namespace talvenor::words {

// Whether `c` is a character of grammar that a segmenter glues onto a neighbour (中的, 新的,
// 你的, 就像): particles, pronouns, demonstratives and the commonest adverbs and prepositions,
// in simplified and traditional forms.
bool is_grammar_character(char32_t c);

}  // namespace talvenor::words
