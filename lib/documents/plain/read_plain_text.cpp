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

EncodingChoice encoding_choice_of(const ByteSource& bytes) {
  EncodingChoice choice = choose_encoding_telling_form(bytes);
  if (choice.encoding.empty()) {
    throw DocumentProblem("its character encoding could not be recognised");
  }
  return choice;
}

std::string encoding_of(const ByteSource& bytes) { return encoding_choice_of(bytes).encoding; }

// Well-formed UTF-8, as most texts are, is the text as it was read: no pass over it drops
// anything.
std::string whole_plain_text(const std::filesystem::path& path,
                             const base::Interruption& interruption_point) {
  std::string bytes = read_whole_file(path, interruption_point);
  if (bytes.empty()) throw DocumentProblem("it is empty");
  const EncodingChoice choice = encoding_choice_of(BytesInMemory(bytes, interruption_point));
  if (choice.well_formed_utf8) return well_formed_utf8_text(std::move(bytes));
  return decode_text(std::move(bytes), choice.encoding, interruption_point);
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
