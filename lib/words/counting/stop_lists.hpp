#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "words/counting/language.hpp"

namespace talvenor::words {

// A folded word and the languages whose stop list holds it.
struct StopEntry {
  std::string_view word;
  std::uint32_t languages;
};

// Written at build time from Debian's Snowball stop lists and the Chinese dictionary's
// fillers, sorted by the words' bytes.
extern const std::span<const StopEntry> stop_entries;

// The languages whose stop list holds the folded word; 0 when none does.
std::uint32_t stop_list_languages(std::string_view folded_word);

}  // namespace talvenor::words
