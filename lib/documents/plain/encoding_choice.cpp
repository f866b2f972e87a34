#include "documents/plain/encoding_choice.hpp"

#include <algorithm>
#include <cstdint>

#include "base/ascii.hpp"
#include "base/utf8.hpp"
#include "documents/plain/common_character_choice.hpp"
#include "documents/plain/encoding_detection.hpp"
#include "documents/plain/utf16_structure.hpp"
#include "documents/plain/utf32_structure.hpp"
#include "documents/plain/windows_code_pages.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kShortText = 64;

// Well-formed multi-byte sequences clearly outnumber the stray bytes: four to one. Legacy text
// forms such sequences only by chance, far more rarely than it leaves bytes stray.
constexpr std::size_t kSequencesPerStrayByte = 4;
// Once this many stray bytes outnumber the sequences so far, the text is not clearly UTF-8, and
// the rest is not looked at: legacy text shows it within its first few KiB.
constexpr std::size_t kStrayBytesToGiveUp = 256;
constexpr std::size_t kCensusPiece = std::size_t{1} << 16;

// Whether the bytes read as UTF-8; `well_formed` says, when they do, whether all of them do.
bool reads_as_utf8(const ByteSource& bytes, bool& well_formed) {
  base::Utf8Census census;
  std::uint64_t seen = 0;
  bool given_up = false;
  bytes.read(PieceEnds::between_utf8_sequences, [&](std::string_view piece) {
    for (std::size_t from = 0; from < piece.size() && !given_up;) {
      const std::size_t to = base::utf8_piece_end(piece, from, kCensusPiece);
      base::count_utf8(piece.substr(from, to - from), SIZE_MAX, census);
      seen += to - from;
      from = to;
      // Even if every byte left began a sequence, they would not be enough.
      const std::uint64_t most_sequences_left = (bytes.size() - std::min(seen, bytes.size())) / 2;
      given_up = census.stray_bytes * kSequencesPerStrayByte >
                     census.multi_byte_sequences + most_sequences_left ||
                 (census.stray_bytes >= kStrayBytesToGiveUp &&
                  census.stray_bytes > census.multi_byte_sequences);
    }
    return !given_up;
  });
  well_formed = !given_up && census.stray_bytes == 0;
  return !given_up && census.multi_byte_sequences > 0 &&
         census.multi_byte_sequences >= census.stray_bytes * kSequencesPerStrayByte;
}

bool starts_with_a_byte_order_mark(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

// Whether some piece of the bytes satisfies `holds`.
template <class Holds>
bool any_piece(const ByteSource& bytes, Holds holds) {
  bool found = false;
  bytes.read(PieceEnds::anywhere, [&](std::string_view piece) {
    found = holds(piece);
    return !found;
  });
  return found;
}

bool holds_nul_bytes(const ByteSource& bytes) {
  return any_piece(
      bytes, [](std::string_view piece) { return piece.find('\0') != std::string_view::npos; });
}

std::string utf32_form(const ByteSource& bytes) {
  Utf32Structure structure;
  bytes.read(PieceEnds::anywhere, [&structure](std::string_view piece) {
    structure.feed(piece);
    return true;
  });
  return structure.form();
}

bool names_a_unicode_form(const std::string& name) {
  return name.size() >= 6 && (base::equal_ignoring_ascii_case(name.substr(0, 6), "UTF-16") ||
                              base::equal_ignoring_ascii_case(name.substr(0, 6), "UTF-32"));
}

// The encoding of bytes that do not read as UTF-8.
std::string encoding_of_other_text(const ByteSource& bytes) {
  if (holds_nul_bytes(bytes) && !starts_with_a_byte_order_mark(bytes.start())) {
    if (std::string utf32 = utf32_form(bytes); !utf32.empty()) return utf32;
    if (std::string utf16 = utf16_by_structure(bytes); !utf16.empty()) return utf16;
  }
  std::string detected = detect_encoding(bytes);
  if (names_a_unicode_form(detected)) return detected;
  if (std::string windows = windows_page_of_script(detected);
      !windows.empty() && any_piece(bytes, holds_c1_bytes)) {
    return windows;
  }
  if (bytes.size() <= kShortText || detected.empty()) {
    return choose_by_common_characters(bytes.start(), detected);
  }
  return detected;
}

}  // namespace

std::string choose_encoding(std::string_view bytes, const base::Interruption& interruption_point) {
  return choose_encoding(BytesInMemory(bytes, interruption_point));
}

std::string choose_encoding(const ByteSource& bytes) {
  return choose_encoding_telling_form(bytes).encoding;
}

EncodingChoice choose_encoding_telling_form(const ByteSource& bytes) {
  bool well_formed = false;
  if (reads_as_utf8(bytes, well_formed)) return {"UTF-8", well_formed};
  return {encoding_of_other_text(bytes), false};
}

}  // namespace talvenor::documents
