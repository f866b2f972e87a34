#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"

namespace talvenor::documents {

// The plain text of the RTF document `rtf`, as read_rtf describes it. Throws DocumentProblem
// for a document whose groups nest deeper than any writer nests them, or that ends before
// its groups close.
std::string rtf_text(std::string_view rtf, const base::Interruption& interruption_point);

}  // namespace talvenor::documents
