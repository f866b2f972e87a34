#include "documents/plain/common_character_choice.hpp"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/ascii.hpp"
#include "base/interruption.hpp"
#include "documents/plain/common_characters.hpp"
#include "documents/plain/frequent_hangul.hpp"
#include "documents/plain/text_decoding.hpp"
#include "documents/plain/utf16_structure.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kSample = 4096;
// A single character that happens to decode as a common one says little (two letters of a
// single-byte alphabet often do).
constexpr int kFewestToOverrule = 2;

struct Reading {
  int score = 0;
  int common = 0;
  int other = 0;   // non-ASCII characters that are neither common nor punctuation
  int lost = 0;    // characters that did not decode
  int hangul = 0;  // for EUC-KR: hangul syllables, and those of them Korean is mostly written in
  int frequent_hangul = 0;

  // Nine in ten of the characters that count common ones, and none lost.
  bool mostly_common() const { return lost == 0 && common * 10 >= (common + other) * 9; }

  // Every common character hangul, and two in three of them the syllables of most Korean: a
  // decoding as good as one in hanzi (whose codes EUC-KR's hangul share) reads as Korean.
  bool reads_as_korean() const {
    return hangul > 0 && hangul == common && frequent_hangul * 3 >= hangul * 2;
  }
};

// The standard whose common characters a decoding in `encoding` is scored by, or none for an
// encoding of no one standard (UTF-16, or the detector's single-byte answer).
std::optional<CjkStandard> standard_of(const std::string& encoding) {
  const auto is = [&](std::string_view name) {
    return base::equal_ignoring_ascii_case(encoding, name);
  };
  if (is("GB18030") || is("GBK") || is("GB2312") || is("HZ-GB-2312")) return CjkStandard::kGb2312;
  if (is("Big5") || is("Big5-HKSCS") || is("EUC-TW")) return CjkStandard::kBig5;
  if (is("Shift_JIS") || is("EUC-JP") || is("ISO-2022-JP")) return CjkStandard::kJisX0208;
  if (is("EUC-KR") || is("UHC") || is("ISO-2022-KR")) return CjkStandard::kKsX1001;
  return std::nullopt;
}

bool is_common(const std::optional<CjkStandard>& standard, char32_t c) {
  if (standard) return is_common_character(*standard, c);
  for (CjkStandard any :
       {CjkStandard::kGb2312, CjkStandard::kBig5, CjkStandard::kJisX0208, CjkStandard::kKsX1001}) {
    if (is_common_character(any, c)) return true;
  }
  return false;
}

// CJK punctuation and full-width ASCII punctuation, which count neither way.
bool is_punctuation(UChar32 c) {
  return (c >= 0x2010 && c <= 0x2027) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
         (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// Kana weigh more than hanzi: far fewer of them, so bytes land on them by chance far less.
bool is_kana(UChar32 c) { return c >= 0x3041 && c <= 0x30FF; }
bool is_hangul_syllable(UChar32 c) { return c >= 0xAC00 && c <= 0xD7A3; }

std::optional<std::basic_string<UChar>> decoded(std::string_view bytes,
                                                const std::string& encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(
      ucnv_open(icu_converter_name(encoding).c_str(), &status), &ucnv_close);
  if (U_FAILURE(status)) return std::nullopt;
  std::basic_string<UChar> text(bytes.size() + 1, 0);
  const int32_t length =
      ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Common characters (of the encoding's own standard) count for (kana more), any other non-ASCII
// character but punctuation against, and a character that did not decode (ICU's substitutes)
// twice against. ASCII is never common, and is not looked up: the tables of common characters
// are built the first time they are asked, which costs more than reading a short text.
Reading read_as(std::string_view bytes, const std::string& encoding) {
  const std::optional<std::basic_string<UChar>> text = decoded(bytes, encoding);
  if (!text) return {.score = -static_cast<int>(bytes.size()) * 4, .lost = 1};
  const std::optional<CjkStandard> standard = standard_of(encoding);
  Reading reading;
  const auto length = static_cast<int32_t>(text->size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U16_NEXT(text->data(), i, length, c);
    if (c == 0xFFFD || c == 0x1A) {
      reading.score -= 4;
      ++reading.lost;
    } else if (c >= 0x80 && is_common(standard, static_cast<char32_t>(c))) {
      reading.score += is_kana(c) ? 3 : 2;
      ++reading.common;
      if (standard == CjkStandard::kKsX1001 && is_hangul_syllable(c)) {
        ++reading.hangul;
        if (is_frequent_hangul(static_cast<char32_t>(c))) ++reading.frequent_hangul;
      }
    } else if (c >= 0x80 && !is_punctuation(c)) {
      reading.score -= 2;
      ++reading.other;
    }
  }
  return reading;
}

std::vector<std::string> candidates(std::string_view sample, const std::string& detected) {
  std::vector<std::string> names;
  if (!detected.empty()) names.push_back(detected);
  for (const char* name : {"GB18030", "Big5", "Shift_JIS", "EUC-JP", "EUC-KR"}) {
    names.emplace_back(name);
  }
  if (std::string utf16 = utf16_by_structure(sample, base::Interruption()); !utf16.empty()) {
    names.push_back(std::move(utf16));
  }
  return names;
}

}  // namespace

std::string choose_by_common_characters(std::string_view bytes, const std::string& detected) {
  std::string_view sample = bytes.substr(0, kSample);
  std::string best_name;
  std::optional<Reading> best;
  for (const std::string& name : candidates(sample, detected)) {
    const Reading reading = read_as(sample, name);
    if (!best || reading.score > best->score ||
        (reading.score == best->score && reading.reads_as_korean())) {
      best = reading;
      best_name = name;
    }
  }
  if (best_name == detected) return detected;
  if (best->mostly_common() && best->common >= kFewestToOverrule) return best_name;
  if (detected.empty() && best->score > 0) return best_name;
  return detected;
}

}  // namespace talvenor::documents
