#include "documents/word97/ruby_field.hpp"

#include "base/ascii.hpp"

namespace talvenor::documents {
namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool is_equation(std::string_view instructions) {
  const std::string_view text = trimmed(instructions);
  return text.size() >= 3 && base::equal_ignoring_ascii_case(text.substr(0, 2), "EQ") &&
         (text[2] == ' ' || text[2] == '\\');
}

// Where the arguments of the overstrike switch \o start, after its own switches: just past
// the "(" of `\o\ad(`.
std::size_t overstrike_arguments(std::string_view text) {
  for (std::size_t at = text.find('\\'); at != std::string_view::npos;
       at = text.find('\\', at + 1)) {
    if (at + 2 >= text.size() || base::ascii_lower(text[at + 1]) != 'o') continue;
    const char next = text[at + 2];
    if (next != '\\' && next != '(' && next != ' ') continue;
    const std::size_t open = text.find('(', at);
    return open == std::string_view::npos ? open : open + 1;
  }
  return std::string_view::npos;
}

bool is_escaped(char c) { return c == ',' || c == '(' || c == ')' || c == '\\'; }

// The arguments of the \o switch that are not a raised or lowered reading (\s), unescaped.
std::string shown_arguments(std::string_view text) {
  std::string shown, argument;
  std::size_t depth = 0;
  const auto finish_argument = [&] {
    const std::string_view kept = trimmed(argument);
    if (!(kept.size() >= 2 && kept[0] == '\\' && base::ascii_lower(kept[1]) == 's')) {
      shown += kept;
    }
    argument.clear();
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\\' && at + 1 < text.size() && is_escaped(text[at + 1])) {
      argument += text[++at];
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      finish_argument();
      continue;
    }
    argument += c;
  }
  finish_argument();
  return shown;
}

}  // namespace

std::string ruby_base_of_field(std::string_view instructions) {
  if (!is_equation(instructions)) return {};
  const std::size_t arguments = overstrike_arguments(instructions);
  if (arguments == std::string_view::npos) return {};
  return shown_arguments(instructions.substr(arguments));
}

}  // namespace talvenor::documents
