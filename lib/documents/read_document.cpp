#include "documents/read_document.hpp"

#include "base/ascii.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/document_error.hpp"
#include "documents/word97/compound_file.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::documents {

std::string read_document(const std::optional<std::string>& path_utf8,
                          const base::Interruption& interruption_point) {
  if (!path_utf8) throw NoDocumentError();
  const std::string& path = *path_utf8;
  if (base::ends_with_ignoring_ascii_case(path, "txt")) {
    return read_plain_text(platform::path_from_utf8(path), interruption_point);
  }
  if (base::ends_with_ignoring_ascii_case(path, "docx") ||
      base::ends_with_ignoring_ascii_case(path, "doc")) {
    const std::filesystem::path document = platform::path_from_utf8(path);
    return naming_the_document(document, [&] {
      return starts_like_a_compound_file(document) ? read_word_binary(document, interruption_point)
                                                   : read_docx(document, interruption_point);
    });
  }
  return {};
}

}  // namespace talvenor::documents
