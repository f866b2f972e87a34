#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "words/counting/language.hpp"

struct sb_stemmer;

namespace talvenor::words {

// Snowball's stemmers, each opened when first asked for. One object serves one thread.
class Stemmers {
 public:
  Stemmers();
  ~Stemmers();
  Stemmers(const Stemmers&) = delete;
  Stemmers& operator=(const Stemmers&) = delete;

  // The stem of a folded word of `language`, valid until the next call; the word itself when
  // the language has no stemmer.
  std::string_view stem(std::string_view folded_word, Language language);

 private:
  sb_stemmer* stemmer(Language language);

  std::array<sb_stemmer*, static_cast<std::size_t>(Language::none) + 1> stemmers_{};
  std::array<bool, static_cast<std::size_t>(Language::none) + 1> opened_{};
};

// The language a folded word is in, as its first letter's script tells: Cyrillic is Russian,
// Greek, Arabic, Armenian and Tamil their own languages, Latin `latin_language`; `none` for
// any other script.
Language language_of(std::string_view folded_word, Language latin_language);

}  // namespace talvenor::words
