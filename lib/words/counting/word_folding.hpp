#pragma once

#include <string>
#include <string_view>

namespace talvenor::words {

// The form under which a word of at most max_word_bytes is counted: compatibility forms
// folded (ＰＤＦ is PDF, ﬁ is fi), composed (café is café however its accent is written), case
// folded fully, and without the characters that draw nothing (soft hyphens, variation
// selectors, joiners); the typographic apostrophe ’ folds to ' so "don’t" and "don't" meet.
std::string folded(std::string_view word);

// Valid UTF-8 of 2 to max_word_code_points code points, at least two of them not combining
// marks or format characters, and at least one a letter.
bool worth_drawing(std::string_view word);

}  // namespace talvenor::words
