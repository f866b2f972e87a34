#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "fuzz_input_file.hpp"
#include "words/words.hpp"

namespace {

namespace words = talvenor::words;

// Stands in for the fonts: refuses the words that begin with an odd byte.
bool drawable(std::string_view word) { return static_cast<unsigned char>(word[0]) % 2 == 0; }

std::size_t code_points_in(std::string_view word) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!U8_IS_TRAIL(word[i])) ++count;
  }
  return count;
}

// What words::count_words promises about any list it returns.
void require_a_sound_count(const std::vector<words::WordCount>& words, std::size_t max_words,
                           bool filtered) {
  if ((words.empty() && !filtered) || words.size() > max_words) std::abort();
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const words::WordCount& word = words[i];
    if (word.count <= 0 || (i > 0 && word.count > words[i - 1].count)) std::abort();
    if (!seen.insert(word.text).second) std::abort();
    const std::size_t code_points = code_points_in(word.text);
    if (code_points < 2 || code_points > words::max_word_code_points) std::abort();
    if (filtered && !drawable(word.text)) std::abort();
    talvenor::fuzz::require_well_formed_utf8(word.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The ASCII scanner must find exactly the segments ICU finds.
  if (words::split_words(text, words::AsciiRuns::scanned) !=
      words::split_words(text, words::AsciiRuns::through_icu))
    std::abort();
  const std::size_t max_words = size % 7 == 0 ? 3 : 200;
  const bool filtered = size % 5 == 0;
  const words::WordFilter filter = filtered ? words::WordFilter(drawable) : words::WordFilter();
  std::size_t interruptions = 0;
  try {
    require_a_sound_count(words::count_words(
                              text, max_words, [&] { ++interruptions; }, filter),
                          max_words, filtered);
  } catch (const words::NoWordsError&) {
    // A text of no words is refused, which is right.
  }
  return 0;
}
