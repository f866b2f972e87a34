#pragma once

#include <string>
#include <string_view>

namespace talvenor::documents {

// The Windows code page of the script that the ISO 8859 (or TIS-620) encoding
// `encoding_name` is for: "WINDOWS-1252" for "ISO-8859-1", "WINDOWS-1250" for "ISO-8859-2",
// and so on; the empty string for any other name. Names are compared without regard to case.
// Bytes 0x80 to 0x9F are C1 control characters in those encodings and letters, quotes and
// dashes in the Windows pages: a text that holds them was written in the Windows page.
std::string windows_page_of_script(std::string_view encoding_name);

// Whether any byte of `bytes` lies in 0x80 to 0x9F.
bool holds_c1_bytes(std::string_view bytes);

}  // namespace talvenor::documents
