/*
 * Finds the HTML page inside a single-file web page stored as a MIME message, with its transfer
 * encoding undone and its charset. parse_part splits a part into its body and the only two headers
 * kept, Content-Type and Content-Transfer-Encoding. html_part_of_mime first checks whether the top
 * part is itself HTML. If it is not, it takes the Content-Type's boundary parameter and walks the
 * multipart body with html_part_of_multipart. page_of then decodes the first HTML part found. A
 * message with no HTML part, or with no boundary, ends in DocumentProblem.
 */
#include "documents/html/mime_page.hpp"

#include <optional>

#include "base/ascii.hpp"
#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

struct Part {
  std::string content_type;  // the header's whole value
  std::string transfer_encoding;
  std::string_view body;
};

// The next line of `text` from `at`, without its line end; `at` moves past the line end.
std::string_view next_line(std::string_view text, std::size_t& at) {
  // When no '\n' follows, find gives npos and the minimum clamps it to the size, so a last line
  // without a line end is taken whole.
  const std::size_t end = std::min(text.find('\n', at), text.size());
  std::string_view line = text.substr(at, end - at);
  if (line.ends_with('\r')) line.remove_suffix(1);
  // `at` steps past the '\n' only when there is one; at the end it stays at the size, which ends
  // the callers' loops.
  at = end == text.size() ? end : end + 1;
  return line;
}

// The headers up to the first empty line, and the body after it. A header's value goes on
// in the lines that start with a blank.
Part parse_part(std::string_view text) {
  Part part;
  std::size_t at = 0;
  // Points to the kept header that a following blank-led line continues; any other header line
  // resets it, so continuations of other headers are dropped.
  std::string* last = nullptr;
  while (at < text.size()) {
    const std::string_view line = next_line(text, at);
    // An empty line ends the headers with `at` already past it, so the body starts after it;
    // without one the body is empty.
    if (line.empty()) break;
    if ((line.front() == ' ' || line.front() == '\t') && last) {
      *last += ' ';
      *last += line;
      continue;
    }
    last = nullptr;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = base::ascii_lowercase(line.substr(0, colon));
    const std::string_view value = line.substr(colon + 1);
    if (name == "content-type") last = &part.content_type;
    if (name == "content-transfer-encoding") last = &part.transfer_encoding;
    // The value keeps the blank after the colon, which trimmed strips later; a repeated header
    // replaces the earlier value.
    if (last) *last = std::string(value);
  }
  part.body = text.substr(at);
  return part;
}

std::string_view trimmed(std::string_view text) {
  // Quotes are stripped with blanks, so "\"utf-8\"" gives utf-8.
  const std::size_t first = text.find_first_not_of(" \t\"'");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\"'");
  return text.substr(first, last - first + 1);
}

// The value of the parameter `name` of a header value ("text/html; charset=utf-8").
std::string parameter(std::string_view value, std::string_view name) {
  // Names are matched in the lowercased copy, but the value is cut from `value`, so its case is
  // kept.
  const std::string lower = base::ascii_lowercase(value);
  for (std::size_t at = lower.find(';'); at != std::string::npos; at = lower.find(';', at + 1)) {
    const std::size_t equals = lower.find('=', at);
    // A ';' with no '=' anywhere after it ends the search.
    if (equals == std::string::npos) break;
    // For "text/html; charset=utf-8", at is 9 and equals is 18; " charset" trims to "charset",
    // which matches, and the value runs to the end: "utf-8".
    if (trimmed(std::string_view(lower).substr(at + 1, equals - at - 1)) != name) continue;
    const std::size_t end = std::min(value.find(';', equals), value.size());
    return std::string(trimmed(value.substr(equals + 1, end - equals - 1)));
  }
  return {};
}

bool is_html(const Part& part) {
  // starts_with lets parameters follow, as in "text/html; charset=utf-8".
  return base::ascii_lowercase(trimmed(part.content_type)).starts_with("text/html");
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string quoted_printable(std::string_view body) {
  std::string bytes;
  bytes.reserve(body.size());
  for (std::size_t at = 0; at < body.size(); ++at) {
    if (body[at] != '=') {
      bytes += body[at];
      continue;
    }
    // '=' at a line end is a soft line break: the '=' and the line end are both dropped.
    if (body.substr(at + 1).starts_with("\r\n")) {
      at += 2;
    } else if (body.substr(at + 1).starts_with("\n")) {
      at += 1;
    } else if (at + 2 < body.size() && hex_value(body[at + 1]) >= 0 &&
               hex_value(body[at + 2]) >= 0) {
      // Two hex digits give one byte: "=3D" is 3*16+13 = 61.
      bytes += static_cast<char>(hex_value(body[at + 1]) * 16 + hex_value(body[at + 2]));
      at += 2;
    } else {
      // An '=' that begins neither a line end nor two hex digits is kept as it is.
      bytes += '=';
    }
  }
  return bytes;
}

int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string base64(std::string_view body) {
  std::string bytes;
  bytes.reserve(body.size() / 4 * 3);
  unsigned bits = 0;
  int count = 0;
  for (const char c : body) {
    // The first padding '=' ends the data.
    if (c == '=') break;
    const int value = base64_value(c);
    if (value < 0) continue;  // line ends and blanks
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    // Each character adds six bits, and a byte is taken once eight are held; for "TW", (19<<6|22)
    // is 1238, and 1238>>4 is 77. Bits shifted out of `bits` were already taken.
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

MimePage page_of(const Part& part) {
  const std::string encoding = base::ascii_lowercase(trimmed(part.transfer_encoding));
  MimePage page;
  if (encoding == "quoted-printable") {
    page.html = quoted_printable(part.body);
  } else if (encoding == "base64") {
    page.html = base64(part.body);
  } else {
    // Any other transfer encoding, or none, leaves the body as it is.
    page.html = std::string(part.body);
  }
  page.charset = parameter(part.content_type, "charset");
  return page;
}

// The parts of a multipart body, each between two "--boundary" lines.
std::optional<MimePage> html_part_of_multipart(std::string_view body, const std::string& boundary) {
  const std::string delimiter = "--" + boundary;
  std::size_t at = body.find(delimiter);
  while (at != std::string_view::npos) {
    std::size_t start = at + delimiter.size();
    // A delimiter followed by "--" closes the multipart body.
    if (body.substr(start).starts_with("--")) break;  // the closing delimiter
    // The rest of the delimiter line is skipped, so the part starts on the next line.
    start = std::min(body.find('\n', start), body.size());
    start = start == body.size() ? start : start + 1;
    const std::size_t end = body.find(delimiter, start);
    const Part part =
        parse_part(body.substr(start, (end == std::string_view::npos ? body.size() : end) - start));
    if (is_html(part)) return page_of(part);
    // With no further delimiter, `end` is npos and the loop ends.
    at = end;
  }
  return std::nullopt;
}

}  // namespace

MimePage html_part_of_mime(std::string_view message) {
  const Part top = parse_part(message);
  if (is_html(top)) return page_of(top);
  const std::string boundary = parameter(top.content_type, "boundary");
  // Without a boundary the message is neither HTML nor multipart.
  if (!boundary.empty()) {
    if (std::optional<MimePage> page = html_part_of_multipart(top.body, boundary)) {
      return std::move(*page);
    }
  }
  throw DocumentProblem("it is a single-file web page without a page of text");
}

}  // namespace talvenor::documents
