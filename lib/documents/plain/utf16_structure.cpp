/*
 * Decides whether bytes without a byte-order mark read as UTF-16, and in which byte order. Each
 * pair of bytes goes to two Utf16Reading tallies, one per order. Each tally sorts code units into
 * scripts using the block table, checks surrogate pairing, counts units whose low byte is NUL, and
 * counts ideographs built from two printable ASCII bytes. At the end, looks_like_text judges each
 * order, and when both pass, the counts break the tie.
 */
#include "documents/plain/utf16_structure.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>

namespace talvenor::documents {
namespace {

// kImplausible marks units outside every block, and kScriptCount sizes the per-script counters.
enum Script : std::uint8_t {
  kImplausible,
  kCommon,  // spaces, digits, punctuation and symbols, shared by every script
  kLatin,
  kGreek,
  kCyrillic,
  kArmenian,
  kHebrew,
  kArabic,
  kIndic,
  kThaiLao,
  kTibetan,
  kMyanmar,
  kGeorgian,
  kEthiopic,
  kKhmer,
  kHangul,
  kCjk,
  kScriptCount
};

struct Block {
  char16_t first;
  char16_t last;
  Script script;
};

// Ordered by first code point; what lies between them is not taken for text.
constexpr std::array kBlocks = {
    Block{0x0009, 0x000A, kCommon},   Block{0x000C, 0x000D, kCommon},
    Block{0x0020, 0x0040, kCommon},   Block{0x0041, 0x005A, kLatin},
    Block{0x005B, 0x0060, kCommon},   Block{0x0061, 0x007A, kLatin},
    Block{0x007B, 0x007E, kCommon},   Block{0x00A0, 0x00BF, kCommon},
    Block{0x00C0, 0x036F, kLatin},    Block{0x0370, 0x03FF, kGreek},
    Block{0x0400, 0x052F, kCyrillic}, Block{0x0530, 0x058F, kArmenian},
    Block{0x0590, 0x05FF, kHebrew},   Block{0x0600, 0x06FF, kArabic},
    Block{0x0750, 0x077F, kArabic},   Block{0x0900, 0x0DFF, kIndic},
    Block{0x0E00, 0x0EFF, kThaiLao},  Block{0x0F00, 0x0FFF, kTibetan},
    Block{0x1000, 0x109F, kMyanmar},  Block{0x10A0, 0x10FF, kGeorgian},
    Block{0x1100, 0x11FF, kHangul},   Block{0x1200, 0x139F, kEthiopic},
    Block{0x1780, 0x17FF, kKhmer},    Block{0x1E00, 0x1EFF, kLatin},
    Block{0x1F00, 0x1FFF, kGreek},    Block{0x2000, 0x206F, kCommon},
    Block{0x20A0, 0x20CF, kCommon},   Block{0x2100, 0x2BFF, kCommon},
    Block{0x3000, 0x303F, kCommon},   Block{0x3040, 0x312F, kCjk},
    Block{0x3130, 0x318F, kHangul},   Block{0x31F0, 0x31FF, kCjk},
    Block{0x3400, 0x4DBF, kCjk},      Block{0x4E00, 0x9FFF, kCjk},
    Block{0xAC00, 0xD7A3, kHangul},   Block{0xF900, 0xFAFF, kCjk},
    Block{0xFE30, 0xFE4F, kCommon},   Block{0xFEFF, 0xFEFF, kCommon},
    Block{0xFF00, 0xFFEF, kCjk},
};

// upper_bound finds the first block starting after `unit`, so only the block before it can hold
// the unit. For example, U+0041 lands in the Latin block 0041-005A. U+007F falls after 007B-007E
// and U+0008 falls before the first block, so both come out implausible.
Script script_of(char16_t unit) {
  const auto after = std::upper_bound(kBlocks.begin(), kBlocks.end(), unit,
                                      [](char16_t u, const Block& b) { return u < b.first; });
  if (after == kBlocks.begin()) return kImplausible;
  const Block& block = *std::prev(after);
  return unit <= block.last ? block.script : kImplausible;
}

bool is_printable_ascii(unsigned char byte) {
  return (byte >= 0x20 && byte <= 0x7E) || byte == '\t' || byte == '\n' || byte == '\r';
}

bool is_ideograph(char16_t unit) { return unit >= 0x3400 && unit <= 0x9FFF; }

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// What one byte order makes of the bytes, gathered code unit by code unit.
class Utf16Reading {
 public:
  explicit Utf16Reading(bool big_endian) : big_endian_(big_endian) {}

  // For the bytes 'A' then 0, the little-endian reading makes U+0041. The big-endian reading makes
  // U+4100, an ideograph that is also counted in low_byte_nul_.
  void add(unsigned char first, unsigned char second) {
    const auto high = big_endian_ ? first : second;
    const auto low = big_endian_ ? second : first;
    const auto unit = static_cast<char16_t>(high << 8 | low);
    ++units_;
    if (low == 0 && high != 0) ++low_byte_nul_;
    // A high surrogate followed by a low one is a supplementary character and is counted as
    // Common. A low surrogate anywhere else marks the reading broken.
    if (awaiting_low_surrogate_) {
      awaiting_low_surrogate_ = false;
      if (is_low_surrogate(unit)) {
        ++scripts_[kCommon];
        return;
      }
      broken_ = true;
    }
    if (is_high_surrogate(unit)) {
      awaiting_low_surrogate_ = true;
    } else if (is_low_surrogate(unit)) {
      broken_ = true;
    } else {
      ++scripts_[script_of(unit)];
      if (is_ideograph(unit)) {
        ++ideographs_;
        // Tested on the raw bytes, so the count is the same in both byte orders.
        if (is_printable_ascii(first) && is_printable_ascii(second)) ++ascii_pair_ideographs_;
      }
    }
  }

  bool looks_like_text() const {
    if (broken_ || awaiting_low_surrogate_ || units_ == 0) return false;
    // More than 2% implausible units rejects the reading. With 100 units, 3 implausible gives 150
    // > 100 and is rejected, while 2 gives 100 and passes.
    if (scripts_[kImplausible] * 50 > units_ || reads_ascii_as_ideographs()) return false;
    std::array<std::size_t, kScriptCount> letters = scripts_;
    // Only letters are weighed, and the two largest scripts must hold at least 90% of them. For
    // example, 85 Latin plus 6 Cyrillic out of 100 letters gives 910 ≥ 900. Text with no letters
    // at all passes this test.
    letters[kImplausible] = letters[kCommon] = 0;
    std::sort(letters.begin(), letters.end(), std::greater<>());
    const std::size_t all_letters = std::accumulate(letters.begin(), letters.end(), std::size_t{0});
    return (letters[0] + letters[1]) * 10 >= all_letters * 9;
  }

  // Two ASCII characters read as one code unit make an ideograph; of real ideographs, not
  // much more than a third have two bytes that are printable ASCII.
  bool reads_ascii_as_ideographs() const {
    // Rejects when more than four-fifths of at least two ideographs are ASCII pairs. For example,
    // 9 of 10 gives 45 > 40 and is rejected, while 8 of 10 gives 40 and is not.
    return ideographs_ >= 2 && ascii_pair_ideographs_ * 5 > ideographs_ * 4;
  }

  std::size_t low_byte_nul() const { return low_byte_nul_; }
  std::size_t implausible() const { return scripts_[kImplausible]; }

 private:
  bool big_endian_;
  std::size_t units_ = 0;
  std::size_t ideographs_ = 0;
  std::size_t ascii_pair_ideographs_ = 0;
  std::size_t low_byte_nul_ = 0;
  std::array<std::size_t, kScriptCount> scripts_{};
  bool awaiting_low_surrogate_ = false;
  bool broken_ = false;
};

}  // namespace

std::string utf16_by_structure(std::string_view bytes,
                               const base::Interruption& interruption_point) {
  return utf16_by_structure(BytesInMemory(bytes, interruption_point));
}

std::string utf16_by_structure(const ByteSource& bytes) {
  // An empty or odd-sized input cannot be whole UTF-16 code units.
  if (bytes.size() == 0 || bytes.size() % 2 != 0) return {};
  Utf16Reading little(false);
  Utf16Reading big(true);
  // Every piece but the last is of an even size, so no code unit is cut.
  bytes.read(PieceEnds::anywhere, [&](std::string_view piece) {
    for (std::size_t i = 0; i + 1 < piece.size(); i += 2) {
      const auto first = static_cast<unsigned char>(piece[i]);
      const auto second = static_cast<unsigned char>(piece[i + 1]);
      little.add(first, second);
      big.add(first, second);
    }
    return true;
  });
  const bool little_fits = little.looks_like_text();
  const bool big_fits = big.looks_like_text();
  // When both orders pass, the one with fewer low-byte NULs wins, then the one with fewer
  // implausible units; a full tie goes to little-endian. For example, "Hi" stored little-endian
  // reads big-endian as U+4800 U+6900, so the big-endian reading has two NULs and loses.
  if (little_fits && big_fits) {
    const bool prefer_big =
        big.low_byte_nul() < little.low_byte_nul() ||
        (big.low_byte_nul() == little.low_byte_nul() && big.implausible() < little.implausible());
    return prefer_big ? "UTF-16BE" : "UTF-16LE";
  }
  if (little_fits) return "UTF-16LE";
  if (big_fits) return "UTF-16BE";
  return {};
}

}  // namespace talvenor::documents
