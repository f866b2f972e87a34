#include <new>
#include <stdexcept>

#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/document_error.hpp"
#include "documents/plain/byte_source.hpp"
#include "documents/plain/encoding_choice.hpp"
#include "documents/plain/text_decoding.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {
namespace {

// A text up to this size is read whole and decoded where it lies; a larger one is read in
// pieces, pass after pass, so that memory does not grow with it: reading the file again costs
// less than the pages a whole copy of it takes.
constexpr std::uint64_t kWholeText = std::uint64_t{1} << 20;

std::string encoding_of(const ByteSource& bytes) {
  std::string encoding = choose_encoding(bytes);
  if (encoding.empty()) throw DocumentProblem("its character encoding could not be recognised");
  return encoding;
}

std::string whole_plain_text(const std::filesystem::path& path,
                             const base::Interruption& interruption_point) {
  std::string bytes = read_whole_file(path, interruption_point);
  if (bytes.empty()) throw DocumentProblem("it is empty");
  const std::string encoding = encoding_of(BytesInMemory(bytes, interruption_point));
  return decode_text(std::move(bytes), encoding, interruption_point);
}

}  // namespace

std::string read_plain_text(const std::filesystem::path& path,
                            const base::Interruption& interruption_point) {
  return naming_the_document(path, [&] { return whole_plain_text(path, interruption_point); });
}

void read_plain_text(const std::filesystem::path& path, const TextPieces& take,
                     const base::Interruption& interruption_point) {
  naming_the_document(path, [&] {
    const BytesOfFile bytes(path, interruption_point);
    if (bytes.size() <= kWholeText) {
      take(whole_plain_text(path, interruption_point));
      return;
    }
    decode_pieces(bytes, encoding_of(bytes), take);
  });
}

}  // namespace talvenor::documents
