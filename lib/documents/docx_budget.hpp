#pragma once

#include <cstdint>

namespace talvenor::documents {

// What reading one DOCX may cost, whatever its parts declare: the XML inflated from the
// archive, which costs time (it is parsed at hundreds of MB a second), and the text kept from
// it, which costs memory. Forms and tables pack far better than prose, so the packing ratio
// says nothing about harm; these bounds do.
inline constexpr std::uint64_t kDocxInflationBudget = std::uint64_t{1} << 30;
inline constexpr const char* kDocxInflationBudgetWords = "1 GiB";
inline constexpr std::uint64_t kDocxTextBudget = std::uint64_t{256} << 20;
inline constexpr const char* kDocxTextBudgetWords = "256 MiB";

}  // namespace talvenor::documents
