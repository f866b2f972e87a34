#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvenor::documents {

// ICU's name for the code page of a Word 6 or 95 document's 8-bit text, told by its language
// (the FIB's lid), the Mac's character set flag and the character sets of its fonts (the
// SttbfFfn, which may be empty or broken): a Chinese, Japanese or Korean font in a document of
// another language says that its text is in that font's code page. Empty for cp1252.
std::string word6_code_page(std::uint16_t language, bool mac_character_set, std::string_view fonts);

}  // namespace talvenor::documents
