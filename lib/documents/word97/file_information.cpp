#include "documents/word97/file_information.hpp"

#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

constexpr std::uint16_t kWordIdentifier = 0xA5EC;
// Word 6 and 95 also wrote these two, the second in its Far East editions.
constexpr std::uint16_t kWord6Identifiers[] = {0xA5DC, 0xA699};
// Word 97 writes 0x00C1; Word 6 and 95 wrote 0x0065 to 0x0069, and some Word 97 betas 0x00C0.
constexpr std::uint16_t kFirstWord97Version = 0x00C0;
constexpr std::uint16_t kFirstWord6Version = 0x0065;
constexpr std::uint16_t kLastWord6Version = 0x0069;
constexpr std::uint16_t kComplex = 0x0004;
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

// Word 6 and 95: a FIB of fixed layout, the counts of characters at 0x34 and the pairs of
// offsets and sizes at 0x58, in the order Word 97 keeps.
constexpr std::size_t kWord6CharacterCounts = 0x34;
constexpr std::size_t kWord6Pairs = 0x58;
constexpr std::size_t kFontsIndex = 15;  // fcSttbfffn/lcbSttbfffn
constexpr std::uint16_t kMacCharacterSet = 256;

bool is_word6(std::uint16_t identifier, std::uint16_t version) {
  for (const std::uint16_t word6 : kWord6Identifiers) {
    if (identifier == word6) return version < kFirstWord97Version;
  }
  return identifier == kWordIdentifier && version >= kFirstWord6Version &&
         version <= kLastWord6Version;
}

WordFileInformation read_word6_file_information(const FibCursor& fib) {
  WordFileInformation information;
  information.word6 = true;
  information.language = fib.u16(0x06);
  information.mac_character_set = fib.u16(0x14) == kMacCharacterSet;
  information.first_text_byte = fib.u32(0x18);
  const auto count = [&](std::size_t index) { return fib.u32(kWord6CharacterCounts + 4 * index); };
  information.main_text_characters = count(0);
  information.footnote_characters = count(1);
  information.header_characters = count(2);
  information.macro_characters = count(3);
  information.comment_characters = count(4);
  information.endnote_characters = count(5);
  information.text_box_characters = count(6);
  const auto pair = [&](std::size_t index, std::uint32_t& offset, std::uint32_t& size) {
    offset = fib.u32(kWord6Pairs + 8 * index);
    size = fib.u32(kWord6Pairs + 8 * index + 4);
  };
  if (fib.u16(0x0A) & kComplex) {
    pair(kPieceTableIndex, information.piece_table_offset, information.piece_table_size);
  }
  pair(kCharacterRunsIndex, information.character_runs_offset, information.character_runs_size);
  pair(kFontsIndex, information.fonts_offset, information.fonts_size);
  return information;
}

}  // namespace

WordFileInformation read_word_file_information(std::string_view stream_start) {
  const FibCursor fib(stream_start);
  const std::uint16_t identifier = fib.u16(0);
  const std::uint16_t version = fib.u16(2);
  const std::uint16_t flags = fib.u16(0x0A);
  const bool word6 = is_word6(identifier, version);
  if (identifier != kWordIdentifier && !word6) throw DocumentProblem("it is not a Word document");
  if (version < kFirstWord97Version && !word6) {
    throw DocumentProblem("it is in a Word format older than Word 6, which cannot be read");
  }
  if (flags & kEncrypted) throw DocumentProblem("it is protected by a password");
  if (word6) return read_word6_file_information(fib);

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
