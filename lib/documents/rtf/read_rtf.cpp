#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/read_document.hpp"
#include "documents/rtf/rtf_text.hpp"

namespace talvenor::documents {

std::string read_rtf(const std::filesystem::path& path,
                     const base::Interruption& interruption_point) {
  return naming_the_document(path, [&] {
    const std::string rtf = read_whole_file(path, interruption_point);
    require(rtf.starts_with("{\\rtf"), "it is not an RTF document");
    return rtf_text(rtf, interruption_point);
  });
}

}  // namespace talvenor::documents
