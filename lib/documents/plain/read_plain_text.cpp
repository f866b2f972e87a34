#include <new>
#include <stdexcept>

#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/document_error.hpp"
#include "documents/plain/encoding_choice.hpp"
#include "documents/plain/text_decoding.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {

std::string read_plain_text(const std::filesystem::path& path,
                            const base::Interruption& interruption_point) {
  return naming_the_document(path, [&] {
    std::string bytes = read_whole_file(path, interruption_point);
    if (bytes.empty()) throw DocumentProblem("it is empty");
    const std::string encoding = choose_encoding(bytes, interruption_point);
    if (encoding.empty()) throw DocumentProblem("its character encoding could not be recognised");
    return decode_text(std::move(bytes), encoding, interruption_point);
  });
}

}  // namespace talvenor::documents
