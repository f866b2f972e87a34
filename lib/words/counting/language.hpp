#pragma once

#include <cstdint>
#include <string_view>

namespace talvenor::words {

// The languages whose fillers or word forms the counting knows: those with a stop list and a
// stemmer, those with a stemmer alone (told by their script), and Chinese, whose fillers come
// from its dictionary. `none` has neither.
enum class Language : std::uint8_t {
  english,
  danish,
  dutch,
  finnish,
  french,
  german,
  hungarian,
  indonesian,
  italian,
  norwegian,
  portuguese,
  romanian,
  spanish,
  swedish,
  russian,
  arabic,
  armenian,
  greek,
  tamil,
  chinese,
  none,
};

// The languages of Latin script that have a stop list: one is chosen for each text.
constexpr Language first_latin_language = Language::english;
constexpr Language last_latin_language = Language::swedish;

// A set of languages as a bit mask.
constexpr std::uint32_t languages_of(Language language) {
  return std::uint32_t{1} << static_cast<unsigned>(language);
}

// The name of the language's Snowball stemmer, or empty when it has none.
std::string_view stemmer_name(Language language);

}  // namespace talvenor::words
