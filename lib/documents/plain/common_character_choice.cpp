#include "documents/plain/common_character_choice.hpp"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/interruption.hpp"
#include "documents/plain/common_characters.hpp"
#include "documents/plain/text_decoding.hpp"
#include "documents/plain/utf16_structure.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kSample = 4096;

struct Reading {
  int score = 0;
  bool all_common = true;  // every non-ASCII character common, no byte lost
};

std::optional<std::u16string> decoded(std::string_view bytes, const std::string& encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(
      ucnv_open(icu_converter_name(encoding).c_str(), &status), &ucnv_close);
  if (U_FAILURE(status)) return std::nullopt;
  std::u16string text(bytes.size() + 1, u'\0');
  const int32_t length =
      ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Common characters count for, any other non-ASCII character against, and a character that
// did not decode (ICU's substitutes) twice against.
Reading read_as(std::string_view bytes, const std::string& encoding) {
  const std::optional<std::u16string> text = decoded(bytes, encoding);
  if (!text) return {.score = -static_cast<int>(bytes.size()) * 2, .all_common = false};
  Reading reading;
  const auto length = static_cast<int32_t>(text->size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U16_NEXT(text->data(), i, length, c);
    if (c < 0x80 && c != 0x1A) continue;
    if (is_common_cjk_character(static_cast<char32_t>(c))) {
      reading.score += 2;
      continue;
    }
    reading.all_common = false;
    reading.score -= c == 0xFFFD || c == 0x1A ? 4 : 2;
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
    if (!best || reading.score > best->score) {
      best = reading;
      best_name = name;
    }
  }
  if (best_name == detected) return detected;
  if (best->all_common && best->score > 0) return best_name;
  if (detected.empty() && best->score > 0) return best_name;
  return detected;
}

}  // namespace talvenor::documents
