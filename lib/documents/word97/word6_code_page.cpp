#include "documents/word97/word6_code_page.hpp"

#include "documents/common/code_pages.hpp"

namespace talvenor::documents {
namespace {

// The first double-byte character set among the fonts: a 16-bit size, then each FFN as a
// size less one, a byte of pitch and family, a 16-bit weight and the character set.
const char* double_byte_code_page_of_fonts(std::string_view fonts) {
  for (std::size_t at = 2; at < fonts.size();) {
    const std::size_t size = static_cast<unsigned char>(fonts[at]) + std::size_t{1};
    if (size >= 5 && size <= fonts.size() - at) {
      const char* code_page = code_page_of_character_set(static_cast<unsigned char>(fonts[at + 4]));
      if (code_page && is_double_byte_code_page(code_page)) return code_page;
    }
    at += size;
  }
  return nullptr;
}

}  // namespace

std::string word6_code_page(std::uint16_t language, bool mac_character_set,
                            std::string_view fonts) {
  if (mac_character_set) return "macintosh";
  const char* by_language = code_page_of_language(language);
  if (by_language && is_double_byte_code_page(by_language)) return by_language;
  if (const char* by_fonts = double_byte_code_page_of_fonts(fonts)) return by_fonts;
  return by_language ? by_language : "";
}

}  // namespace talvenor::documents
