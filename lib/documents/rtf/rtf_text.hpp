#pragma once

#include <string_view>

#include "base/interruption.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {

// The plain text of the RTF document `rtf`, as read_rtf describes it, handed to `take` in
// pieces as it is made (TextOutlet). Throws DocumentProblem for a document whose groups nest
// deeper than any writer nests them, or that ends before its groups close.
void rtf_text(std::string_view rtf, const TextPieces& take,
              const base::Interruption& interruption_point);

}  // namespace talvenor::documents
