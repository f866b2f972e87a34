/*
 * Recognizes the headings that open a line: a short label before a full-width or ASCII colon, and
 * numbering such as 第三回 or 其二. Results are views or byte counts into the given line, and
 * label_length needs its label to be such a view. Characters are compared as whole UTF-8
 * sequences, so a numeral or unit matches only when the text holds it entire.
 */
#include "words/structure/labels.hpp"

#include <array>

#include "base/utf8.hpp"
#include "words/structure/line_reading.hpp"

namespace talvenor::words {
namespace {

using namespace std::string_view_literals;

// A label is a name for what follows: a few characters of CJK, a few words elsewhere.
constexpr std::size_t most_label_code_points = 12;
constexpr std::size_t most_label_bytes = 32;

constexpr std::array colons = {"："sv, ":"sv};
constexpr std::string_view numerals =
    "〇零一二三四五六七八九十百千两0123456789０１２３４５６７８９";
constexpr std::string_view numbered_units = "回章节節卷篇部集幕话話首";

// Digits and most ASCII punctuation are excluded, so "12:30" never reads as a label; any non-ASCII
// code point passes.
bool is_label_character(char32_t c) {
  return c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' ||
         c == '_';
}

// An empty `character` (past the end, or an invalid sequence) is never held, which ends the loops
// that call this.
bool holds(std::string_view characters, std::string_view character) {
  return !character.empty() && characters.find(character) != std::string_view::npos;
}

// The character at `position` as text.
std::string_view character_at(std::string_view text, std::size_t position) {
  if (position >= text.size()) return {};
  const base::CodePoint c = base::code_point_at(text, position);
  if (c.value < 0) return {};
  return text.substr(position, c.length);
}

// How many numerals start `text`, in bytes.
std::size_t numerals_length(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    const std::string_view character = character_at(text, position);
    if (!holds(numerals, character)) break;
    position += character.size();
  }
  return position;
}

// Numbering stands alone when nothing, a blank, a carriage return or 》 follows; 其二》 ends before
// the 》.
bool ends_here(std::string_view text, std::size_t position) {
  std::size_t blank = 0;
  const std::string_view rest = text.substr(position);
  return rest.empty() || is_blank_at(text, position, blank) || rest == "\r" ||
         rest.starts_with("》");
}

}  // namespace

std::string_view line_label(std::string_view line) {
  std::size_t code_points = 0;
  // A colon is looked for at each code point boundary up to byte 32; the scan gives up at the 13th
  // code point or at any character a label cannot hold.
  for (std::size_t position = 0; position < line.size() && position <= most_label_bytes;) {
    for (const std::string_view colon : colons) {
      const std::string_view rest = line.substr(position);
      if (position > 0 && rest.starts_with(colon)) {
        if (rest.substr(colon.size()).starts_with('/')) return {};  // a URL's scheme
        return trimmed(line.substr(0, position));
      }
    }
    const base::CodePoint c = base::code_point_at(line, position);
    if (c.value < 0 || !is_label_character(static_cast<char32_t>(c.value)) ||
        ++code_points > most_label_code_points) {
      return {};
    }
    position += c.length;
  }
  return {};
}

std::size_t label_length(std::string_view line, std::string_view label) {
  // `label` lies inside `line`, so its end is an offset: for "Author: Li Bai" it ends at 6, the
  // colon and space are taken, and 8 is returned. When blanks stood before the colon, `after`
  // starts with them and 0 comes back.
  const std::string_view after = line.substr(label.data() + label.size() - line.data());
  for (const std::string_view colon : colons) {
    if (after.starts_with(colon)) {
      LineReader reader(after.substr(colon.size()));
      reader.blanks();
      return static_cast<std::size_t>(reader.rest.data() - line.data());
    }
  }
  return 0;
}

std::size_t numbering_length(std::string_view line) {
  const std::string_view first = character_at(line, 0);
  // 第 needs at least one numeral and then a unit: 第三回 is 3 + 3 + 3 bytes, so 9.
  if (first == "第") {
    const std::size_t count = numerals_length(line.substr(first.size()));
    const std::size_t unit_at = first.size() + count;
    const std::string_view unit = character_at(line, unit_at);
    if (count > 0 && holds(numbered_units, unit)) return unit_at + unit.size();
    return 0;
  }
  if (first == "其" || first == "卷") {
    const std::size_t count = numerals_length(line.substr(first.size()));
    if (count > 0 && ends_here(line, first.size() + count)) return first.size() + count;
  }
  return 0;
}

}  // namespace talvenor::words
