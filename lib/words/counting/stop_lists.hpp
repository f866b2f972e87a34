#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "words/counting/language.hpp"

namespace talvenor::words {

// A folded word, as where its bytes lie in stop_entry_bytes, and the languages whose stop list
// holds it.
struct StopEntry {
  std::uint32_t offset;
  std::uint32_t length;
  std::uint32_t languages;
};

// Written at build time from Debian's Snowball stop lists and the Chinese dictionary's
// fillers, with a hash table of them (see dictionary/compile_stop_lists.py): a power of two of
// slots, each an entry's index plus one or 0.
extern const std::span<const StopEntry> stop_entries;
extern const std::span<const std::uint16_t> stop_slots;
extern const std::string_view stop_entry_bytes;

// The hash of the table: FNV-1a over the word's bytes.
std::uint64_t stop_hash(std::string_view folded_word);

// The languages whose stop list holds the folded word; 0 when none does.
std::uint32_t stop_list_languages(std::string_view folded_word);

}  // namespace talvenor::words
