#include "documents/plain/encoding_choice.hpp"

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

bool reads_as_utf8(std::string_view bytes, const base::Interruption& interruption_point) {
  base::Utf8Census census;
  for (std::size_t from = 0; from < bytes.size();) {
    interruption_point();
    const std::size_t to = base::utf8_piece_end(bytes, from, kCensusPiece);
    base::count_utf8(bytes.substr(from, to - from), SIZE_MAX, census);
    from = to;
    // Even if every byte left began a sequence, they would not be enough.
    const std::size_t most_sequences_left = (bytes.size() - from) / 2;
    if (census.stray_bytes * kSequencesPerStrayByte >
        census.multi_byte_sequences + most_sequences_left) {
      return false;
    }
    if (census.stray_bytes >= kStrayBytesToGiveUp &&
        census.stray_bytes > census.multi_byte_sequences) {
      return false;
    }
  }
  return census.multi_byte_sequences > 0 &&
         census.multi_byte_sequences >= census.stray_bytes * kSequencesPerStrayByte;
}

bool starts_with_a_byte_order_mark(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

bool holds_nul_bytes(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

bool names_a_unicode_form(const std::string& name) {
  return name.size() >= 6 && (base::equal_ignoring_ascii_case(name.substr(0, 6), "UTF-16") ||
                              base::equal_ignoring_ascii_case(name.substr(0, 6), "UTF-32"));
}

}  // namespace

std::string choose_encoding(std::string_view bytes, const base::Interruption& interruption_point) {
  if (reads_as_utf8(bytes, interruption_point)) return "UTF-8";
  if (holds_nul_bytes(bytes) && !starts_with_a_byte_order_mark(bytes)) {
    if (std::string utf32 = utf32_by_structure(bytes, interruption_point); !utf32.empty()) {
      return utf32;
    }
    if (std::string utf16 = utf16_by_structure(bytes, interruption_point); !utf16.empty()) {
      return utf16;
    }
  }
  std::string detected = detect_encoding(bytes, interruption_point);
  if (names_a_unicode_form(detected)) return detected;
  if (std::string windows = windows_page_of_script(detected);
      !windows.empty() && holds_c1_bytes(bytes)) {
    return windows;
  }
  if (bytes.size() <= kShortText || detected.empty()) {
    return choose_by_common_characters(bytes, detected);
  }
  return detected;
}

}  // namespace talvenor::documents
