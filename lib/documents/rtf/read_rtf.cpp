/*
 * Reads an RTF document's text: the whole file is loaded, checked for its RTF start, and handed to
 * rtf_text, which passes pieces to `take`; the string form gathers those pieces into one text.
 */
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/read_document.hpp"
#include "documents/rtf/rtf_text.hpp"

namespace talvenor::documents {

void read_rtf(const std::filesystem::path& path, const TextPieces& take,
              const base::Interruption& interruption_point) {
  naming_the_document(path, [&] {
    const std::string rtf = read_whole_file(path, interruption_point);
    // The bytes must match at once, so a byte-order mark or blanks before the group make the file
    // refused.
    require(rtf.starts_with("{\\rtf"), "it is not an RTF document");
    rtf_text(rtf, take, interruption_point);
  });
}

std::string read_rtf(const std::filesystem::path& path,
                     const base::Interruption& interruption_point) {
  return gathered_text([&](const TextPieces& take) { read_rtf(path, take, interruption_point); });
}

}  // namespace talvenor::documents
