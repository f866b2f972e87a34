#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace talvenor::documents {

// ICU's name for Windows' code page of a language (a Windows LCID), or null when it is
// cp1252 or not known.
const char* code_page_of_language(std::uint16_t language);

// ICU's name for Windows' code page of a font's character set (the charset of a LOGFONT, as
// RTF's \fcharset and Word's fonts name it), or null when it is cp1252, a symbol set or
// not known.
const char* code_page_of_character_set(unsigned character_set);

// Whether `code_page`, one of the names above, stores characters in one or two bytes.
bool is_double_byte_code_page(std::string_view code_page);

// Decodes text of one code page into UTF-16, as one stream: a character whose bytes come in
// two calls is decoded whole unless the first call ends the stream; bytes that do not decode
// are dropped.
class CodePageDecoder {
 public:
  // Throws DocumentProblem when ICU has no converter named `name`.
  explicit CodePageDecoder(const std::string& name);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // `units` becomes the UTF-16 of `bytes`, following the bytes of the calls before; when
  // `ends` is set, a character left incomplete is dropped and the next call starts afresh.
  void decode(std::string_view bytes, std::u16string& units, bool ends = false);

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;
};

}  // namespace talvenor::documents
