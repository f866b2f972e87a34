#pragma once

#include <cstdint>
#include <string>

namespace talvenor::documents {

// What reading one DOCX may cost, whatever its parts declare: the XML inflated from the
// archive, which costs time (it is parsed at a hundred MB a second or more), and the text made
// from it, which costs the time of counting its words as it streams out, and memory where it
// is held whole. Forms and tables pack far better than prose, so the packing ratio says
// nothing about harm; these bounds do.
inline constexpr std::uint64_t kDocxInflationBudget = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kDocxTextBudget = std::uint64_t{128} << 20;

// A size for a person: "1 GiB", "128 MiB", or a count of bytes when it is neither.
inline std::string size_in_words(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20, kGiB = std::uint64_t{1} << 30;
  if (bytes >= kGiB && bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace talvenor::documents
