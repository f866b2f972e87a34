#include "words/segmenters/cjk_runs.hpp"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include "base/ascii.hpp"
#include "base/utf8.hpp"
#include "words/segmenters/han_forms.hpp"

namespace talvenor::words {
namespace {

// The most ASCII letters and digits that a run takes in at its edges or between its
// characters: enough for the Chinese words that hold some (卡拉OK, SIM卡), not for a word of
// another language.
constexpr std::size_t most_ascii_bytes = 8;

enum class Kind { han, hiragana, katakana, mark, other };

bool is_cjk(Kind kind) {
  return kind == Kind::han || kind == Kind::hiragana || kind == Kind::katakana;
}

Kind kind_of(UChar32 c) {
  if (c < 0x2E80)
    return c >= 0x300 && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0 ? Kind::mark : Kind::other;
  // The prolonged sound marks and the half-width voicing marks are kana though of no script;
  // 〆 is written as a character of a Japanese word.
  if (c == 0x30FC || c == 0xFF70 || c == 0xFF9E || c == 0xFF9F) return Kind::katakana;
  if (c == 0x3006 || (c >= 0x4E00 && c <= 0x9FFF)) return Kind::han;  // the common ideographs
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

bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool ends_sentence(UChar32 c) {
  return c == '!' || c == '?' || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0xFF61;
}

// Whether no word goes on across the character: it is neither a letter, a digit nor a mark,
// nor one of the ASCII characters that join the parts of a word (_ @ . ' , ; :).
bool parts_words(UChar32 c) {
  if (c < 0) return true;
  if (c < 0x80) {
    static constexpr std::string_view joining = "_@.',;:";
    return !is_ascii_alnum(static_cast<char>(c)) &&
           joining.find(static_cast<char>(c)) == std::string_view::npos;
  }
  return !u_isalnum(c) && (U_GET_GC_MASK(c) & (U_GC_M_MASK | U_GC_CF_MASK)) == 0;
}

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

std::size_t ascii_alnum_end(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && is_ascii_alnum(text[end])) ++end;
  return end;
}

// Scans a block once, run by run, keeping count of its sentences.
class RunFinder {
 public:
  RunFinder(std::string_view text, std::vector<CjkRun>& runs) : text_(text), runs_(runs) {
    runs_.clear();
    // Room for a run every few characters, as Chinese prose has them, so the runs of a block
    // are seldom moved while they are found; a page of it is touched only when a run needs it.
    runs_.reserve(text.size() / 16);
  }

  void find() {
    while (position_ < text_.size()) {
      if (in_run_) {
        continue_run();
      } else {
        step_outside();
      }
    }
    if (in_run_) runs_.push_back(run_);
  }

 private:
  // Passes over text where no run begins. The sentences' ends in it are counted only when a
  // run follows: a text without Han or kana has no runs to number.
  void step_outside() {
    if (!passing_) passed_from_ = position_;
    passing_ = true;
    if (static_cast<unsigned char>(text_[position_]) < 0x80) {
      position_ = base::ascii_end(text_, position_);
      return;
    }
    const base::CodePoint c = base::code_point_at(text_, position_);
    if (is_cjk(kind_of(c.value))) {
      count_sentences_passed();
      begin_run();
      return;
    }
    position_ += c.length;
  }

  void count_sentences_passed() {
    passing_ = false;
    for (std::size_t i = passed_from_; i < position_;) {
      const base::CodePoint c = base::code_point_at(text_, i);
      i += c.length;
      if (c.value > ' ') {
        line_blank_ = false;
        if (ends_sentence(c.value)) ++sentence_;
      } else if (c.value == '\n') {
        if (line_blank_) ++sentence_;
        line_blank_ = true;
      } else if (c.value < 0) {
        line_blank_ = false;
      }
    }
  }

  // Takes in the ASCII letters and digits just before the run when a word ends before them.
  void begin_run() {
    run_ = {};
    run_.sentence = sentence_;
    std::size_t start = position_;
    while (start > last_run_end_ && position_ - start < most_ascii_bytes + 1 &&
           is_ascii_alnum(text_[start - 1])) {
      --start;
    }
    if (start < position_ && (position_ - start > most_ascii_bytes || !word_ends_before(start))) {
      start = position_;
    }
    run_.start = start;
    run_.ascii_before = position_ - start;
    in_run_ = true;
  }

  bool word_ends_before(std::size_t position) const {
    if (position == 0) return true;
    // A character is at most four bytes long.
    const std::size_t from = position < 4 ? 0 : position - 4;
    auto before = static_cast<std::int32_t>(position - from);
    UChar32 c = 0;
    U8_PREV(text_.data() + from, 0, before, c);
    return parts_words(c);
  }

  void continue_run() {
    const base::CodePoint c = base::code_point_at(text_, position_);
    const Kind kind = kind_of(c.value);
    if (is_cjk(kind)) {
      count(c.value, kind);
      position_ += c.length;
      run_.end = position_;
      return;
    }
    if (kind == Kind::mark) {
      position_ += c.length;
      run_.end = position_;
      return;
    }
    if (c.value >= 0 && c.value < 0x80 && is_ascii_alnum(static_cast<char>(c.value)) &&
        take_ascii()) {
      return;
    }
    const std::size_t next_line = line_break_end(text_, position_);
    if (next_line != position_) {
      run_.spans_lines = true;
      position_ = next_line;
      return;
    }
    end_run();
  }

  // Takes in a short stretch of ASCII letters and digits that a Han or kana character follows,
  // or that ends the run where a word ends; false if it is neither.
  bool take_ascii() {
    const std::size_t end = ascii_alnum_end(text_, position_);
    if (end - position_ > most_ascii_bytes) return false;
    if (end < text_.size() && is_cjk(kind_of(base::code_point_at(text_, end).value))) {
      position_ = end;
      run_.end = end;
      return true;
    }
    if (end < text_.size() && !parts_words(base::code_point_at(text_, end).value)) return false;
    run_.ascii_after = end - position_;
    position_ = end;
    run_.end = end;
    end_run();
    return true;
  }

  void end_run() {
    runs_.push_back(run_);
    last_run_end_ = run_.end;
    in_run_ = false;
    line_blank_ = false;
  }

  void count(UChar32 c, Kind kind) {
    ++run_.characters;
    if (kind != Kind::han) ++run_.kana;
    if (kind != Kind::han) return;
    if (is_japanese_only(static_cast<char32_t>(c))) ++run_.japanese_only;
    if (is_chinese_only(static_cast<char32_t>(c))) ++run_.chinese_only;
  }

  std::string_view text_;
  std::vector<CjkRun>& runs_;
  CjkRun run_;
  std::size_t position_ = 0;
  std::size_t passed_from_ = 0;  // where the text passed over began
  bool passing_ = false;
  std::size_t last_run_end_ = 0;
  std::size_t sentence_ = 0;
  bool in_run_ = false;
  bool line_blank_ = false;
};

}  // namespace

void find_cjk_runs(std::string_view text, std::vector<CjkRun>& runs) {
  RunFinder(text, runs).find();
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

}  // namespace talvenor::words
