#pragma once

#include <cstdint>

namespace talvenor::words {

// How often a word (or one spelling of it) occurs and where it first does, counted in words.
struct Tally {
  std::int64_t count = 0;
  std::int64_t first_seen = 0;
};

// The order of words everywhere: the most frequent first, the first seen of equals.
inline bool ranks_before(const Tally& a, const Tally& b) {
  return a.count != b.count ? a.count > b.count : a.first_seen < b.first_seen;
}

}  // namespace talvenor::words
