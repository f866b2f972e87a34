#pragma once

#include <string>
#include <string_view>

namespace talvenor::documents {

// Encodings that the detector can name but ICU has no converter for, decoded from our own
// tables: "ISO-8859-16" (South-Eastern European Latin) and "VISCII" (Vietnamese). Names are
// compared without regard to case.
bool is_table_encoding(std::string_view encoding_name);

// Appends the UTF-8 text of `bytes` in the table encoding `encoding_name` to `out`. Every byte
// decodes to one character.
void append_table_decoded(std::string_view bytes, std::string_view encoding_name, std::string& out);

}  // namespace talvenor::documents
