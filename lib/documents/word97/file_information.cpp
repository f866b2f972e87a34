#include "documents/word97/file_information.hpp"

#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

constexpr std::uint16_t kWordIdentifier = 0xA5EC;
// Word 97 writes 0x00C1; Word 6 and 95 wrote 0x0065 to 0x0069, and some Word 97 betas 0x00C0.
constexpr std::uint16_t kFirstWord97Version = 0x00C0;
constexpr std::uint16_t kEncrypted = 0x0100;
constexpr std::uint16_t kWhichTableStream = 0x0200;

constexpr std::size_t kBaseSize = 32;
// In FibRgLw97: ccpText, ccpFtn, ccpHdd, (ccpMcr, unused), ccpAtn, ccpEdn, ccpTxbx.
constexpr std::size_t kMainTextCharactersIndex = 3;
constexpr std::size_t kTextBoxCharactersIndex = 9;
constexpr std::size_t kStyleSheetIndex = 1;      // fcStshf/lcbStshf
constexpr std::size_t kCharacterRunsIndex = 12;  // fcPlcfBteChpx/lcbPlcfBteChpx in FibRgFcLcb97
constexpr std::size_t kPieceTableIndex = 33;     // fcClx/lcbClx

constexpr const char* kBrokenFib = "it is damaged (its file information block is broken)";

// Reads the FIB's variable-length parts in order, each preceded by its count.
class FibCursor {
 public:
  explicit FibCursor(std::string_view bytes) : bytes_(bytes) {}

  std::uint16_t u16(std::size_t at) const {
    check(at, 2);
    return base::little_endian_16(bytes_.data() + at);
  }
  std::uint32_t u32(std::size_t at) const {
    check(at, 4);
    return base::little_endian_32(bytes_.data() + at);
  }

 private:
  void check(std::size_t at, std::size_t size) const {
    if (at > bytes_.size() || size > bytes_.size() - at) throw DocumentProblem(kBrokenFib);
  }
  std::string_view bytes_;
};

}  // namespace

WordFileInformation read_word_file_information(std::string_view stream_start) {
  const FibCursor fib(stream_start);
  if (fib.u16(0) != kWordIdentifier) throw DocumentProblem("it is not a Word document");
  if (fib.u16(2) < kFirstWord97Version) {
    throw DocumentProblem("it is in a Word format older than 97, which cannot be read");
  }
  const std::uint16_t flags = fib.u16(0x0A);
  if (flags & kEncrypted) throw DocumentProblem("it is protected by a password");

  // FibBase, then csw 16-bit words, cslw 32-bit words and cbRgFcLcb pairs of 32-bit words.
  std::size_t at = kBaseSize;
  const std::size_t words = fib.u16(at);
  at += 2 + 2 * words;
  const std::size_t longs = fib.u16(at);
  const std::size_t longs_at = at + 2;
  at = longs_at + 4 * longs;
  const std::size_t pairs = fib.u16(at);
  const std::size_t pairs_at = at + 2;
  if (longs <= kTextBoxCharactersIndex || pairs <= kPieceTableIndex) {
    throw DocumentProblem(kBrokenFib);
  }
  const auto count = [&](std::size_t index) { return fib.u32(longs_at + 4 * index); };
  WordFileInformation information;
  information.table_in_1table = (flags & kWhichTableStream) != 0;
  information.main_text_characters = count(kMainTextCharactersIndex);
  information.footnote_characters = count(kMainTextCharactersIndex + 1);
  information.header_characters = count(kMainTextCharactersIndex + 2);
  information.comment_characters = count(kMainTextCharactersIndex + 4);
  information.endnote_characters = count(kMainTextCharactersIndex + 5);
  information.text_box_characters = count(kTextBoxCharactersIndex);
  information.piece_table_offset = fib.u32(pairs_at + 8 * kPieceTableIndex);
  information.piece_table_size = fib.u32(pairs_at + 8 * kPieceTableIndex + 4);
  information.style_sheet_offset = fib.u32(pairs_at + 8 * kStyleSheetIndex);
  information.style_sheet_size = fib.u32(pairs_at + 8 * kStyleSheetIndex + 4);
  information.character_runs_offset = fib.u32(pairs_at + 8 * kCharacterRunsIndex);
  information.character_runs_size = fib.u32(pairs_at + 8 * kCharacterRunsIndex + 4);
  return information;
}

}  // namespace talvenor::documents
