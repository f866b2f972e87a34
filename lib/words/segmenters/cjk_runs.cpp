#include "words/segmenters/cjk_runs.hpp"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "base/utf8.hpp"

namespace talvenor::words {
namespace {

enum class Kind { han, hiragana, katakana, mark, other };

bool is_cjk(Kind kind) {
  return kind == Kind::han || kind == Kind::hiragana || kind == Kind::katakana;
}

Kind kind_of(UChar32 c) {
  if (c < 0x2E80)
    return c >= 0x300 && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0 ? Kind::mark : Kind::other;
  // The prolonged sound marks and the half-width voicing marks are kana though of no script.
  if (c == 0x30FC || c == 0xFF70 || c == 0xFF9E || c == 0xFF9F) return Kind::katakana;
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(c, &status)) {
    case USCRIPT_HAN:
      return Kind::han;
    case USCRIPT_HIRAGANA:
      return Kind::hiragana;
    case USCRIPT_KATAKANA:
      return Kind::katakana;
    default:
      return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0 ? Kind::mark : Kind::other;
  }
}

bool is_line_space(UChar32 c) { return c == ' ' || c == '\t' || c == 0x3000; }

// The end of the spaces, one line break and spaces at `position`, if a Han or kana character
// follows them; `position` otherwise.
std::size_t line_break_end(std::string_view text, std::size_t position) {
  std::size_t i = position;
  const auto skip_spaces = [&] {
    while (i < text.size()) {
      const base::CodePoint c = base::code_point_at(text, i);
      if (!is_line_space(c.value)) break;
      i += c.length;
    }
  };
  skip_spaces();
  if (i < text.size() && text[i] == '\r') ++i;
  if (i < text.size() && text[i] == '\n') ++i;
  if (i == position || (text[i - 1] != '\n' && text[i - 1] != '\r')) return position;
  skip_spaces();
  if (i >= text.size()) return position;
  return is_cjk(kind_of(base::code_point_at(text, i).value)) ? i : position;
}

}  // namespace

std::vector<CjkRun> find_cjk_runs(std::string_view text) {
  std::vector<CjkRun> runs;
  CjkRun run;
  bool in_run = false;
  for (std::size_t position = 0; position < text.size();) {
    if (!in_run && static_cast<unsigned char>(text[position]) < 0x80) {
      ++position;
      continue;
    }
    const base::CodePoint c = base::code_point_at(text, position);
    const Kind kind = kind_of(c.value);
    if (is_cjk(kind)) {
      if (!in_run) run = {position, position, 0, 0, 0, false};
      in_run = true;
      ++run.characters;
      if (kind != Kind::han) ++run.kana;
      if (kind == Kind::hiragana) ++run.hiragana;
      position += c.length;
      run.end = position;
      continue;
    }
    if (in_run && kind == Kind::mark) {
      position += c.length;
      run.end = position;
      continue;
    }
    if (in_run) {
      const std::size_t next_line = line_break_end(text, position);
      if (next_line != position) {
        run.spans_lines = true;
        position = next_line;
        continue;
      }
      runs.push_back(run);
      in_run = false;
    }
    position += c.length;
  }
  if (in_run) runs.push_back(run);
  return runs;
}

std::string joined_lines(std::string_view run) {
  std::string joined;
  joined.reserve(run.size());
  for (std::size_t position = 0; position < run.size();) {
    const base::CodePoint c = base::code_point_at(run, position);
    if (!is_line_space(c.value) && c.value != '\r' && c.value != '\n') {
      joined.append(run.substr(position, c.length));
    }
    position += c.length;
  }
  return joined;
}

bool reads_as_japanese(const std::vector<CjkRun>& runs) {
  std::size_t characters = 0;
  std::size_t hiragana = 0;
  for (const CjkRun& run : runs) {
    characters += run.characters;
    hiragana += run.hiragana;
  }
  return hiragana > 0 && hiragana * 20 >= characters;
}

}  // namespace talvenor::words
