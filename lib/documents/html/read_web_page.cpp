#include <string>

#include "base/ascii.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/html/html_text.hpp"
#include "documents/html/mime_page.hpp"
#include "documents/plain/encoding_choice.hpp"
#include "documents/plain/text_decoding.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {
namespace {

// Where a page may declare its character set: its first few KiB, as browsers look.
constexpr std::size_t kDeclarationBytes = 4096;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The charset a <meta charset=...> or <meta http-equiv content="...; charset=..."> names in
// the page's first bytes, or the empty string.
std::string declared_charset(std::string_view html) {
  const std::string start = base::ascii_lowercase(html.substr(0, kDeclarationBytes));
  for (std::size_t meta = start.find("<meta"); meta != std::string::npos;
       meta = start.find("<meta", meta + 1)) {
    const std::size_t end = std::min(start.find('>', meta), start.size());
    const std::size_t charset = start.find("charset", meta);
    if (charset == std::string::npos || charset > end) continue;
    std::size_t at = start.find_first_not_of(" =\"'", charset + 7);
    if (at == std::string::npos || at > end) continue;
    const std::size_t value_end = start.find_first_of(" \"';>/", at);
    return start.substr(at, std::min(value_end, end) - at);
  }
  return {};
}

// Pages name their character sets as browsers read them: Latin-1 and ASCII as cp1252, GB2312
// as its superset GBK.
std::string converter_name_of_charset(std::string charset) {
  charset = base::ascii_lowercase(charset);
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii" ||
      charset == "ascii") {
    return "windows-1252";
  }
  if (charset == "gb2312" || charset == "x-gbk") return "GBK";
  return charset;
}

// The page decoded into UTF-8 by the charset its MIME part or markup declares, or, when it
// declares none that can be decoded, by the one detected.
std::string page_as_utf8(std::string bytes, const std::string& mime_charset,
                         const base::Interruption& interruption_point) {
  if (bytes.starts_with(kUtf8Mark))
    return decode_text(std::move(bytes), "UTF-8", interruption_point);
  std::string declared = mime_charset.empty() ? declared_charset(bytes) : mime_charset;
  if (bytes.starts_with("\xFF\xFE")) declared = "UTF-16LE";
  if (bytes.starts_with("\xFE\xFF")) declared = "UTF-16BE";
  if (!declared.empty()) {
    try {
      return decode_text(bytes, converter_name_of_charset(declared), interruption_point);
    } catch (const DocumentProblem&) {
      // a charset no decoder knows: detect it as for any text
    }
  }
  const std::string detected = choose_encoding(bytes, interruption_point);
  if (detected.empty()) throw DocumentProblem("its character encoding could not be recognised");
  return decode_text(std::move(bytes), detected, interruption_point);
}

bool is_mime_message(std::string_view bytes) {
  const std::string start = base::ascii_lowercase(bytes.substr(0, 64));
  return start.starts_with("mime-version:");
}

void web_page_text(const std::filesystem::path& path, const TextPieces& take,
                   const base::Interruption& interruption_point) {
  std::string bytes = read_whole_file(path, interruption_point);
  std::string charset;
  if (is_mime_message(bytes)) {
    MimePage page = html_part_of_mime(bytes);
    bytes = std::move(page.html);
    charset = std::move(page.charset);
  }
  std::string page = page_as_utf8(std::move(bytes), charset, interruption_point);
  if (page.starts_with(kUtf8Mark)) page.erase(0, kUtf8Mark.size());  // left by UTF-16's
  html_text(page, take, interruption_point);
}

}  // namespace

void read_web_page(const std::filesystem::path& path, const TextPieces& take,
                   const base::Interruption& interruption_point) {
  naming_the_document(path, [&] { web_page_text(path, take, interruption_point); });
}

std::string read_web_page(const std::filesystem::path& path,
                          const base::Interruption& interruption_point) {
  return gathered_text(
      [&](const TextPieces& take) { read_web_page(path, take, interruption_point); });
}

}  // namespace talvenor::documents
