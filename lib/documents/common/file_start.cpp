/*
 * Classifies a file from its first bytes, in a fixed order: empty, the container and zip magic
 * numbers, a table of fixed signatures, then markup sniffing, and last a control-byte check that
 * tells text from unknown binary. The markup checks lowercase and trim a copy of the start, so
 * callers pass only the few KiB they read. Each foreign kind carries a name with its article,
 * whether its bytes are text, and which kind Word itself could have written under a .doc name.
 */
#include "documents/common/file_start.hpp"

#include <optional>

#include "base/ascii.hpp"

namespace talvenor::documents {
namespace {

struct Signature {
  std::string_view bytes;
  const char* kind;
  bool text = false;
  WordSavedAs saved_as = WordSavedAs::kNone;
};

// Kinds told by their first bytes alone.
constexpr Signature kForeignSignatures[] = {
    {"%PDF-", "a PDF document"},
    {"{\\rtf", "an RTF document", true, WordSavedAs::kRtf},
    {"\x89PNG", "a PNG picture"},
    {"\xFF\xD8\xFF", "a JPEG picture"},
    {"GIF8", "a GIF picture"},
    {"MIME-Version:", "a single-file web page", true, WordSavedAs::kWebArchive},
};

struct Markup {
  const char* kind;
  WordSavedAs saved_as;
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

// Skips a UTF-8 byte order mark and then whitespace. A start that is all whitespace gives an empty
// view, which matches no markup.
std::string_view without_leading_blanks(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// A document of markup: an HTML page or an XML file, told apart by what it names.
std::optional<Markup> markup_kind(std::string_view start) {
  constexpr Markup kHtml{"an HTML page", WordSavedAs::kHtml};
  // Lowercasing lets "<!DOCTYPE HTML" and "<html" match alike.
  const std::string text = base::ascii_lowercase(without_leading_blanks(start));
  if (text.starts_with("<!doctype html") || text.starts_with("<html")) return kHtml;
  if (!text.starts_with("<")) return std::nullopt;
  // Checked before the looser tests: a Word 2003 XML file that starts with "<?xml" would otherwise
  // be called a plain XML file.
  if (text.find("schemas.microsoft.com/office/word/2003/wordml") != std::string::npos) {
    return Markup{"a Word 2003 XML document", WordSavedAs::kWord2003Xml};
  }
  // An <html tag later in the start, after an XML prolog or a comment, still makes the file an
  // HTML page.
  if (text.find("<html") != std::string::npos) return kHtml;
  if (text.starts_with("<?xml")) return Markup{"an XML file", WordSavedAs::kNone};
  return std::nullopt;
}

bool reads_as_text(std::string_view start) {
  // A byte order mark settles the question, since UTF-16 text is full of zero bytes that the loop
  // below would reject.
  if (start.starts_with(kUtf8Mark)) return true;
  for (std::string_view mark : kUtf16Marks) {
    if (start.starts_with(mark)) return true;
  }
  // One NUL byte, as most binaries have, gives false. Bytes from 0x20 up, including every byte
  // above 0x7F, pass, so text in any code page counts.
  for (const char byte : start) {
    const auto value = static_cast<unsigned char>(byte);
    const bool layout = value == '\t' || value == '\n' || value == '\r' || value == '\f';
    if (value < 0x20 && !layout && value != 0x1A) return false;  // 0x1A ends old DOS texts
  }
  return true;
}

}  // namespace

FileStart recognise_file_start(std::string_view start) {
  if (start.empty()) return {FileKind::kEmpty, {}};
  if (start.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return {FileKind::kCompoundFile, {}};
  if (start.starts_with("\xDB\xA5")) return {FileKind::kWord2, {}};
  if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) {
    return {FileKind::kZip, {}};
  }
  // Fixed signatures are tried before markup, so a file starting with "{\rtf" is named an RTF
  // document and never reaches the text check.
  for (const Signature& signature : kForeignSignatures) {
    if (start.starts_with(signature.bytes)) {
      return {FileKind::kForeign, signature.kind, signature.text, signature.saved_as};
    }
  }
  if (const auto markup = markup_kind(start)) {
    return {FileKind::kForeign, markup->kind, true, markup->saved_as};
  }
  return {reads_as_text(start) ? FileKind::kText : FileKind::kUnknown, {}};
}

}  // namespace talvenor::documents
