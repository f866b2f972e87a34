/*
 * Stems folded words with Snowball's stemmers and chooses each word's language from the script of
 * its first letter. Each language's stemmer is opened when it is first needed and kept until the
 * Stemmers object is destroyed; stem then uses it for every later word of that language.
 * Latin-script words take the Latin language the caller passes, and other scripts map to fixed
 * languages.
 */
#include "words/counting/stemmers.hpp"

#include <libstemmer.h>
#include <unicode/uscript.h>

#include <climits>

#include "base/utf8.hpp"

namespace talvenor::words {

std::string_view stemmer_name(Language language) {
  switch (language) {
    case Language::english:
      return "english";
    case Language::danish:
      return "danish";
    case Language::dutch:
      return "dutch";
    case Language::finnish:
      return "finnish";
    case Language::french:
      return "french";
    case Language::german:
      return "german";
    case Language::hungarian:
      return "hungarian";
    case Language::indonesian:
      return "indonesian";
    case Language::italian:
      return "italian";
    case Language::norwegian:
      return "norwegian";
    case Language::portuguese:
      return "portuguese";
    case Language::romanian:
      return "romanian";
    case Language::russian:
      return "russian";
    case Language::spanish:
      return "spanish";
    case Language::swedish:
      return "swedish";
    case Language::arabic:
      return "arabic";
    case Language::armenian:
      return "armenian";
    case Language::greek:
      return "greek";
    case Language::tamil:
      return "tamil";
    case Language::chinese:
    case Language::none:
      return {};
  }
  // Reached only for a value outside the enumerators.
  return {};
}

Stemmers::Stemmers() = default;

Stemmers::~Stemmers() {
  for (sb_stemmer* stemmer : stemmers_) {
    // A slot is null for languages without a stemmer and for stemmers that failed to open.
    if (stemmer != nullptr) sb_stemmer_delete(stemmer);
  }
}

sb_stemmer* Stemmers::stemmer(Language language) {
  const auto index = static_cast<std::size_t>(language);
  // opened_ is kept apart from the pointer, so a language whose stemmer is null is looked up once
  // and not on every word.
  if (!opened_[index]) {
    opened_[index] = true;
    const std::string_view name = stemmer_name(language);
    // Names are NUL-terminated literals.
    if (!name.empty()) stemmers_[index] = sb_stemmer_new(name.data(), "UTF_8");
  }
  return stemmers_[index];
}

std::string_view Stemmers::stem(std::string_view folded_word, Language language) {
  sb_stemmer* const snowball = stemmer(language);
  // sb_stemmer_stem takes an int length, so a word longer than INT_MAX bytes is left unstemmed.
  if (snowball == nullptr || folded_word.size() > INT_MAX) return folded_word;
  const sb_symbol* const stemmed =
      sb_stemmer_stem(snowball, reinterpret_cast<const sb_symbol*>(folded_word.data()),
                      static_cast<int>(folded_word.size()));
  if (stemmed == nullptr) return folded_word;  // out of memory: the word counts alone
  // The stem points into the stemmer's own buffer, which the next call for this language
  // overwrites.
  return {reinterpret_cast<const char*>(stemmed),
          static_cast<std::size_t>(sb_stemmer_length(snowball))};
}

Language language_of(std::string_view folded_word, Language latin_language) {
  const base::CodePoint first = base::code_point_at(folded_word, 0);
  // A negative value means no code point could be decoded at the word's start.
  if (first.value < 0) return Language::none;
  UErrorCode status = U_ZERO_ERROR;
  // The status is not checked: for a value it cannot classify, ICU returns a script outside these
  // cases, which falls to none.
  switch (uscript_getScript(first.value, &status)) {
    case USCRIPT_LATIN:
      return latin_language;
    case USCRIPT_CYRILLIC:
      return Language::russian;
    case USCRIPT_GREEK:
      return Language::greek;
    case USCRIPT_ARABIC:
      return Language::arabic;
    case USCRIPT_ARMENIAN:
      return Language::armenian;
    case USCRIPT_TAMIL:
      return Language::tamil;
    default:
      return Language::none;
  }
}

}  // namespace talvenor::words
