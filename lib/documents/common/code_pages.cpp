/*
 * Maps Windows language IDs and font character sets to ICU converter names by searching two small
 * tables in order, and wraps one ICU converter as a streaming decoder to UTF-16. The converter
 * sits behind the private Converter struct, so ICU's headers stay out of the public header. It is
 * opened in the constructor with a skip callback and closed in the destructor. decode keeps ICU's
 * state from one call to the next until a call with ends set flushes the stream and resets it.
 */
#include "documents/common/code_pages.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

struct LanguageCodePage {
  std::uint16_t language;  // a primary language, or a whole lid where `whole` is set
  // A whole entry must equal the full lid. The whole entries come first in the table, so one of
  // them wins over a primary-language entry that would also match: 0x0C1A gives windows-1251,
  // while other lids with primary language 0x001A give windows-1250.
  bool whole;
  const char* code_page;
};

// Windows' code page for each language whose text is not in cp1252.
constexpr LanguageCodePage kLanguageCodePages[] = {
    {0x0404, true, "windows-950"},   {0x0C04, true, "windows-950"},
    {0x1404, true, "windows-950"},   {0x0804, true, "windows-936"},
    {0x1004, true, "windows-936"},   {0x0C1A, true, "windows-1251"},
    {0x0011, false, "windows-932"},  {0x0012, false, "windows-949"},
    {0x001E, false, "windows-874"},  {0x0019, false, "windows-1251"},
    {0x0022, false, "windows-1251"}, {0x0023, false, "windows-1251"},
    {0x0002, false, "windows-1251"}, {0x002F, false, "windows-1251"},
    {0x0005, false, "windows-1250"}, {0x0015, false, "windows-1250"},
    {0x000E, false, "windows-1250"}, {0x001B, false, "windows-1250"},
    {0x0024, false, "windows-1250"}, {0x001A, false, "windows-1250"},
    {0x0018, false, "windows-1250"}, {0x001C, false, "windows-1250"},
    {0x0008, false, "windows-1253"}, {0x001F, false, "windows-1254"},
    {0x000D, false, "windows-1255"}, {0x0001, false, "windows-1256"},
    {0x0025, false, "windows-1257"}, {0x0026, false, "windows-1257"},
    {0x0027, false, "windows-1257"}, {0x002A, false, "windows-1258"},
};

struct CharacterSetCodePage {
  unsigned character_set;
  const char* code_page;
};
constexpr CharacterSetCodePage kCharacterSetCodePages[] = {
    {77, "macintosh"},     {128, "windows-932"},  {129, "windows-949"},  {134, "windows-936"},
    {136, "windows-950"},  {161, "windows-1253"}, {162, "windows-1254"}, {163, "windows-1258"},
    {177, "windows-1255"}, {178, "windows-1256"}, {186, "windows-1257"}, {204, "windows-1251"},
    {222, "windows-874"},  {238, "windows-1250"}, {255, "ibm-437"},
};

}  // namespace

const char* code_page_of_language(std::uint16_t language) {
  for (const LanguageCodePage& entry : kLanguageCodePages) {
    // The low ten bits of an LCID are its primary language: 0x0419 & 0x03FF is 0x0019, which is
    // found as windows-1251.
    const std::uint16_t compared = entry.whole ? language : language & 0x03FF;
    if (compared == entry.language) return entry.code_page;
  }
  return nullptr;
}

const char* code_page_of_character_set(unsigned character_set) {
  for (const CharacterSetCodePage& entry : kCharacterSetCodePages) {
    if (entry.character_set == character_set) return entry.code_page;
  }
  return nullptr;
}

bool is_double_byte_code_page(std::string_view code_page) {
  for (const char* name : {"windows-932", "windows-936", "windows-949", "windows-950"}) {
    if (code_page == name) return true;
  }
  return false;
}

struct CodePageDecoder::Converter {
  UConverter* converter = nullptr;
};

CodePageDecoder::CodePageDecoder(const std::string& name)
    : converter_(std::make_unique<Converter>()) {
  UErrorCode status = U_ZERO_ERROR;
  converter_->converter = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status) || !converter_->converter) {
    throw DocumentProblem("its code page, " + name + ", cannot be decoded");
  }
  // With ICU's skip callback, bytes that do not decode are left out of the output instead of
  // becoming substitute characters.
  ucnv_setToUCallBack(converter_->converter, UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr,
                      &status);
}

CodePageDecoder::~CodePageDecoder() { ucnv_close(converter_->converter); }

void CodePageDecoder::decode(std::string_view bytes, std::u16string& units, bool ends) {
  // Each byte gives two UTF-16 units at most, and a character held over one more.
  units.resize(bytes.size() * 2 + 2);
  const char* source = bytes.data();
  UChar* target = units.data();
  // ICU advances target as it writes, so the start is kept to measure how many units came out.
  UChar* const start = target;
  UErrorCode status = U_ZERO_ERROR;
  // The flush argument is ends: without it, ICU holds back a character cut off at the end of bytes
  // for the next call; with it, that remainder is given up.
  ucnv_toUnicode(converter_->converter, &target, start + units.size(), &source,
                 bytes.data() + bytes.size(), nullptr, ends, &status);
  units.resize(static_cast<std::size_t>(target - start));
  // After a final call the converter is reset, so the next stream inherits no held bytes or state.
  if (ends) ucnv_resetToUnicode(converter_->converter);
}

}  // namespace talvenor::documents
