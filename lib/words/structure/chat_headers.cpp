#include "words/structure/chat_headers.hpp"

#include "words/structure/line_reading.hpp"

namespace talvenor::words {
namespace {

// A sender's name, and a message's prefix, are short.
constexpr std::size_t most_name_bytes = 80;

bool is_name(std::string_view name) {
  name = trimmed(name);
  return !name.empty() && name.size() <= most_name_bytes && name.find('\t') == name.npos;
}

// "2021-03-04 12:34:56 昵称(12345678)"
bool is_date_then_name(std::string_view line) {
  LineReader reader(line);
  return reader.date(true) && reader.blanks() && is_name(reader.rest);
}

// Whether the line ends as a date and time that ends a header does: in a digit, then ")" and
// ":" or "：" at most. Most lines are messages, which this tells at once.
bool ends_like_a_time(std::string_view line) {
  if (line.ends_with(':')) {
    line.remove_suffix(1);
  } else if (line.ends_with("：")) {
    line.remove_suffix(std::string_view("：").size());
  }
  if (line.ends_with(')')) line.remove_suffix(1);
  return !line.empty() && line.back() >= '0' && line.back() <= '9';
}

// "昵称 2021-03-04 12:34:56", "昵称 (2021-03-04 12:34:56):"
bool is_name_then_date(std::string_view line) {
  if (!ends_like_a_time(line)) return false;
  for (std::size_t at = 1; at + 4 < line.size(); ++at) {
    if (line[at] < '0' || line[at] > '9' || (line[at - 1] >= '0' && line[at - 1] <= '9')) {
      continue;
    }
    LineReader reader(line.substr(at));
    if (!reader.date(true)) continue;
    reader.literal(")");
    if (!reader.literal(":")) reader.literal("：");
    if (!reader.rest.empty()) continue;
    std::string_view name = trimmed(line.substr(0, at));
    if (name.ends_with('(')) name.remove_suffix(1);
    return is_name(name);
  }
  return false;
}

std::optional<std::string_view> header_line(std::string_view line) {
  if (is_date_then_name(line) || is_name_then_date(line)) return std::string_view();
  return std::nullopt;
}

// "12:34<TAB>名前<TAB>本文", "午後1:05<TAB>名前<TAB>本文"; and the day's "2021/03/04(木)".
std::optional<std::string_view> tab_separated(std::string_view line) {
  LineReader reader(line);
  if (reader.date(false)) {
    if (reader.rest.empty() || (reader.rest.starts_with('(') && reader.rest.ends_with(')'))) {
      return std::string_view();
    }
    return std::nullopt;
  }
  if (!reader.literal("午前")) reader.literal("午後");
  if (!reader.time_of_day() || !reader.literal("\t")) return std::nullopt;
  const std::size_t tab = reader.rest.find('\t');
  if (tab == std::string_view::npos || !is_name(reader.rest.substr(0, tab))) return std::nullopt;
  return reader.rest.substr(tab + 1);
}

// " PM", " a.m." after a time of day, when there is one.
void skip_noon_mark(LineReader& reader) {
  const std::string_view start = reader.rest;
  reader.blanks();
  if (reader.one_of("AaPp")) {
    reader.literal(".");
    if (reader.one_of("Mm")) {
      reader.literal(".");
      return;
    }
  }
  reader.rest = start;
}

// "12/31/20, 10:15 PM - Name: text", "[31.12.20, 22:15:03] Name: text"
std::optional<std::string_view> dated_prefix(std::string_view line) {
  LineReader reader(line);
  const bool bracketed = reader.literal("[");
  if (!(reader.digits(1, 2) && reader.one_of("/.") && reader.digits(1, 2) && reader.one_of("/.") &&
        reader.digits(2, 4))) {
    return std::nullopt;
  }
  reader.literal(",");
  if (!reader.blanks() || !reader.time_of_day()) return std::nullopt;
  skip_noon_mark(reader);
  if (bracketed && !reader.literal("]")) return std::nullopt;
  reader.blanks();
  if (!bracketed && !(reader.literal("-") && reader.blanks())) return std::nullopt;
  const std::size_t colon = reader.rest.find(": ");
  if (colon != std::string_view::npos && is_name(reader.rest.substr(0, colon))) {
    return reader.rest.substr(colon + 2);
  }
  return reader.rest;  // a message of the chat itself: who joined, who left
}

}  // namespace

std::optional<std::string_view> chat_message(ChatFormat format, std::string_view line) {
  line = trimmed(line);
  switch (format) {
    case ChatFormat::header_lines:
      return header_line(line);
    case ChatFormat::tab_separated:
      return tab_separated(line);
    case ChatFormat::dated_prefix:
      return dated_prefix(line);
    case ChatFormat::none:
      break;
  }
  return std::nullopt;
}

}  // namespace talvenor::words
