/*
 * Builds, for each CJK standard, the set of UTF-16 code units that its common characters decode
 * to. It generates every two-byte code in the standard's common range and decodes them with an ICU
 * converter; the JIS set also gets the kana. is_common_character builds all four sets on its first
 * call and afterwards only looks them up.
 */
#include "documents/plain/common_characters.hpp"

#include <unicode/ucnv.h>

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

namespace talvenor::documents {
namespace {

using CharacterSet = std::bitset<0x10000>;

// Both ends are included.
struct ByteRange {
  unsigned char low;
  unsigned char high;
};

// The two-byte codes from `first` to `last` (lead byte high, trail byte low) whose trail
// byte lies in one of `trails`, one after another.
std::string codes_between(unsigned first, unsigned last, const std::vector<ByteRange>& trails) {
  std::string codes;
  // For 0xB0A1 to 0xD7F9 with trails A1 to FE, the 40 leads B0 to D7 give 40*94 = 3760 codes, less
  // the 5 from D7FA to D7FE: 3755.
  for (unsigned lead = first >> 8; lead <= last >> 8; ++lead) {
    for (const ByteRange& trail : trails) {
      for (unsigned byte = trail.low; byte <= trail.high; ++byte) {
        const unsigned code = lead << 8 | byte;
        // Trails below the first code's low byte on the first lead, and above the last code's on
        // the last lead, fall outside the range.
        if (code < first || code > last) continue;
        codes += static_cast<char>(lead);
        codes += static_cast<char>(byte);
      }
    }
  }
  return codes;
}

void add_decoded(const char* encoding, const std::string& codes, CharacterSet& set) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(encoding, &status),
                                                               &ucnv_close);
  // If the converter fails to open or to decode, the set stays empty, and no character counts as
  // common for that standard.
  if (U_FAILURE(status)) return;
  std::basic_string<UChar> text(codes.size() + 1, 0);
  const int32_t length =
      ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), codes.data(),
                    static_cast<int32_t>(codes.size()), &status);
  if (U_FAILURE(status)) return;
  for (int32_t i = 0; i < length; ++i) {
    const UChar unit = text[static_cast<std::size_t>(i)];
    // Each unit is below 0x10000 and so fits the bitset; ICU's substitutes for undecodable codes
    // are left out.
    if (unit != 0xFFFD && unit != 0x1A) set.set(unit);
  }
}

CharacterSet kana() {
  CharacterSet set;
  for (char32_t c = U'\u3041'; c <= U'\u3096'; ++c) set.set(c);  // hiragana
  for (char32_t c = U'\u30A1'; c <= U'\u30FA'; ++c) set.set(c);  // katakana
  set.set(U'\u30FC');                                            // the prolonged sound mark
  return set;
}

CharacterSet common_characters(CjkStandard standard) {
  CharacterSet set;
  switch (standard) {
    case CjkStandard::kGb2312:
      add_decoded("GB18030", codes_between(0xB0A1, 0xD7F9, {{0xA1, 0xFE}}), set);
      break;
    case CjkStandard::kBig5:
      add_decoded("Big5", codes_between(0xA440, 0xC67E, {{0x40, 0x7E}, {0xA1, 0xFE}}), set);
      break;
    case CjkStandard::kJisX0208:
      add_decoded("Shift_JIS", codes_between(0x889F, 0x9872, {{0x40, 0x7E}, {0x80, 0xFC}}), set);
      set |= kana();
      break;
    case CjkStandard::kKsX1001:
      add_decoded("EUC-KR", codes_between(0xB0A1, 0xC8FE, {{0xA1, 0xFE}}), set);
      break;
  }
  return set;
}

}  // namespace

bool is_common_character(CjkStandard standard, char32_t code_point) {
  // A function-local static is initialised once, on the first call; it is indexed by the enum's
  // order, kGb2312 through kKsX1001 as 0 to 3.
  static const std::array<CharacterSet, 4> sets = {
      common_characters(CjkStandard::kGb2312), common_characters(CjkStandard::kBig5),
      common_characters(CjkStandard::kJisX0208), common_characters(CjkStandard::kKsX1001)};
  // Code points above the Basic Multilingual Plane are never common.
  return code_point < 0x10000 && sets[static_cast<std::size_t>(standard)].test(code_point);
}

}  // namespace talvenor::documents
