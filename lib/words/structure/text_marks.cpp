#include "words/structure/text_marks.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/utf8.hpp"
#include "words/structure/labels.hpp"

namespace talvenor::words {
namespace {

using namespace std::string_view_literals;

constexpr std::array placeholders = {
    "[图片]"sv,    "[表情]"sv,  "[语音]"sv,     "[视频]"sv,  "[文件]"sv, "[动画表情]"sv,
    "[圖片]"sv,    "[貼圖]"sv,  "[スタンプ]"sv, "[写真]"sv,  "[動画]"sv, "[ファイル]"sv,
    "[Sticker]"sv, "[Photo]"sv, "[Image]"sv,    "[Video]"sv, "[File]"sv, "[Voice]"sv,
};
constexpr std::string_view ruby_open = "《";
constexpr std::string_view ruby_close = "》";
constexpr std::string_view ruby_base = "｜";
constexpr std::string_view title_dot = "・";
constexpr std::string_view note_open = "［＃";
constexpr std::string_view note_close = "］";
// A reading is a word's: a ruby longer than this is a book's title in 《》 or a stray mark.
constexpr std::size_t most_ruby_bytes = 90;
constexpr std::size_t most_note_bytes = 600;

// A span of the line to leave out, and whether a space stands in its place.
struct Mark {
  std::size_t start = 0;
  std::size_t end = 0;
  bool spaced = false;
};

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '/' || c == '~' || c == '%' || c == '+';
}

bool is_url_character(char c) {
  return is_name_character(c) ||
         std::string_view(":?#[]@!$&'()*,;=").find(c) != std::string_view::npos;
}

bool is_kana(char32_t c) { return (c >= 0x3041 && c <= 0x30FF) || c == 0x30FC; }

// Where the URL characters from `from` on end, less the punctuation of a sentence after them.
std::size_t url_end(std::string_view line, std::size_t from) {
  std::size_t end = from;
  while (end < line.size() && is_url_character(line[end])) ++end;
  while (end > from && std::string_view(".,;:!?)'").find(line[end - 1]) != std::string_view::npos) {
    --end;
  }
  return end;
}

// The ASCII word around `at`: the run of name characters.
Mark name_around(std::string_view line, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && is_name_character(line[start - 1])) --start;
  std::size_t end = at;
  while (end < line.size() && is_name_character(line[end])) ++end;
  while (end > start && (line[end - 1] == '.' || line[end - 1] == '/')) --end;
  return {start, end, true};
}

// A name whose last dot is followed by an extension or a domain of 2 to 5 letters and digits,
// all lower or all upper case: "page.aspx", "club.jd.com", "README.TXT"; not "e.g." nor "Mr.Smith".
bool is_file_or_host_name(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 ||
      name.substr(0, dot).find_first_not_of("./") == name.npos) {
    return false;
  }
  const std::string_view ending = name.substr(dot + 1);
  if (ending.size() < 2 || ending.size() > 5) return false;
  const bool lower = std::all_of(ending.begin(), ending.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  const bool upper = std::all_of(ending.begin(), ending.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  const bool letter = std::any_of(ending.begin(), ending.end(), [](char c) { return c > '9'; });
  return (lower || upper) && letter;
}

// A URL, an e-mail address, or a file or host name around the '.', '@' or ':' at `at`.
bool ascii_mark(std::string_view line, std::size_t at, Mark& mark) {
  if (line.substr(at).starts_with("://")) {
    std::size_t start = at;
    while (start > 0 && line[start - 1] >= 'a' && line[start - 1] <= 'z') --start;
    mark = {start, url_end(line, at + 3), true};
    return start < at;
  }
  if (line[at] == '@') {
    const Mark local = name_around(line, at - 1);
    const Mark domain = name_around(line, at + 1);
    mark = {local.start, domain.end, true};
    return is_file_or_host_name(line.substr(at + 1, domain.end - at - 1));
  }
  mark = name_around(line, at);
  if (mark.end + 1 < line.size() && line[mark.end] == '@') return ascii_mark(line, mark.end, mark);
  const std::string_view name = line.substr(mark.start, mark.end - mark.start);
  if (!name.starts_with("www.") && !is_file_or_host_name(name)) return false;
  mark.end = url_end(line, mark.end);  // a page's query: TradeComment.aspx?id=3
  return true;
}

bool all_kana(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    const base::CodePoint c = base::code_point_at(text, position);
    if (c.value < 0 || !is_kana(static_cast<char32_t>(c.value))) return false;
    position += c.length;
  }
  return !text.empty();
}

// A mark of an Aozora text, or the numbering of a poem's title, that starts at `at`.
bool aozora_mark(std::string_view line, std::size_t at, Mark& mark) {
  const std::string_view rest = line.substr(at);
  if (rest.starts_with(title_dot)) {
    const std::size_t numbering = numbering_length(rest.substr(title_dot.size()));
    if (numbering == 0) return false;
    mark = {at, at + title_dot.size() + numbering, false};  // 《感遇・其一》
    return true;
  }
  if (rest.starts_with(ruby_base)) {
    mark = {at, at + ruby_base.size(), false};
    return true;
  }
  const bool ruby = rest.starts_with(ruby_open);
  if (!ruby && !rest.starts_with(note_open)) return false;
  const std::string_view open = ruby ? ruby_open : note_open;
  const std::string_view close = ruby ? ruby_close : note_close;
  const std::size_t end =
      rest.substr(0, (ruby ? most_ruby_bytes : most_note_bytes) + close.size()).find(close);
  if (end == std::string_view::npos ||
      (ruby && !all_kana(rest.substr(open.size(), end - open.size())))) {
    return false;
  }
  mark = {at, at + end + close.size(), false};
  return true;
}

bool placeholder_mark(std::string_view line, std::size_t at, Mark& mark) {
  for (const std::string_view placeholder : placeholders) {
    if (line.substr(at).starts_with(placeholder)) {
      mark = {at, at + placeholder.size(), true};
      return true;
    }
  }
  return false;
}

enum class Lead : unsigned char { none, ascii, placeholder, aozora };

// What the byte may start or hold: looked up for every byte of a text, so a table.
constexpr std::array<Lead, 256> leads = [] {
  std::array<Lead, 256> table{};
  for (const char c : {'.', '@', ':'}) table[static_cast<unsigned char>(c)] = Lead::ascii;
  table['['] = Lead::placeholder;
  table[0xE3] = Lead::aozora;  // 《 ・
  table[0xEF] = Lead::aozora;  // ｜ ［
  return table;
}();

bool mark_at(std::string_view line, std::size_t at, Mark& mark) {
  switch (leads[static_cast<unsigned char>(line[at])]) {
    case Lead::none:
      return false;
    case Lead::ascii:
      if (line[at] != ':' &&
          (at == 0 || at + 1 == line.size() || !is_name_character(line[at - 1]) ||
           !is_name_character(line[at + 1]))) {
        return false;
      }
      return ascii_mark(line, at, mark);
    case Lead::placeholder:
      return placeholder_mark(line, at, mark);
    case Lead::aozora:
      return aozora_mark(line, at, mark);
  }
  return false;
}

// Whether any of the eight bytes in `bytes` is `byte`.
constexpr bool holds_byte(std::uint64_t bytes, unsigned char byte) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  const std::uint64_t zero_where_equal = bytes ^ (ones * byte);
  return ((zero_where_equal - ones) & ~zero_where_equal & (ones << 7)) != 0;
}

// Whether any of eight bytes may lead a mark: one that is not ASCII, or . @ : [
constexpr bool may_hold_lead(std::uint64_t bytes) {
  return (bytes & 0x8080808080808080ULL) != 0 || holds_byte(bytes, '.') || holds_byte(bytes, '@') ||
         holds_byte(bytes, ':') || holds_byte(bytes, '[');
}

// The first byte at or after `from` that may start a mark, or the line's end: prose holds few,
// so eight bytes at a time are passed over where none is among them.
std::size_t next_lead(std::string_view line, std::size_t from) {
  for (std::uint64_t bytes = 0; from + 8 <= line.size(); from += 8) {
    std::memcpy(&bytes, line.data() + from, 8);
    if (may_hold_lead(bytes)) break;
  }
  while (from < line.size() && leads[static_cast<unsigned char>(line[from])] == Lead::none) ++from;
  return from;
}

// The first mark at or after `from`; an empty one at the line's end when there is none.
Mark next_mark(std::string_view line, std::size_t from) {
  for (std::size_t at = next_lead(line, from); at < line.size(); at = next_lead(line, at + 1)) {
    Mark mark{at, at, false};
    if (mark_at(line, at, mark)) {
      if (mark.start >= from) return mark;
    } else if (mark.end > at + 1) {
      at = mark.end - 1;  // the rest of a name that is no mark is none either
    }
  }
  return {line.size(), line.size(), false};
}

}  // namespace

void append_text(std::string_view line, std::string& out) {
  for (std::size_t kept = 0; kept < line.size();) {
    const Mark mark = next_mark(line, kept);
    out.append(line.substr(kept, mark.start - kept));
    if (mark.spaced) out.push_back(' ');
    kept = std::max(mark.end, mark.start + 1);
  }
}

bool holds_marks(std::string_view line) { return next_mark(line, 0).start < line.size(); }

}  // namespace talvenor::words
