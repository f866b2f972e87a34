#include "documents/rtf/rtf_text.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/utf8.hpp"
#include "documents/common/code_pages.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/word97/ruby_field.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kDeepestGroups = 4096;
constexpr std::size_t kInterruptionStride = std::size_t{1} << 16;
constexpr int kLongestFallback = 64;  // \uc beyond this is a broken document's

// Destinations whose contents are no body text.
constexpr std::string_view kSkippedDestinations[] = {
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "object",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "footnote",
    "annotation",
    "datafield",
    "themedata",
    "colorschememapping",
    "latentstyles",
    "datastore",
    "xmlnstbl",
    "listtable",
    "listoverridetable",
    "revtbl",
    "rsidtbl",
    "generator",
    "userprops",
    "pntext",
    "pntxta",
    "pntxtb",
    "listtext",
    "nonshppict",
    "shprslt",
    "sp",
    "upr",
    "template",
    "filetbl",
    "bkmkstart",
    "bkmkend",
    "atnid",
    "atnauthor",
    "txe",
    "xe",
    "tc",
    "rxe",
};
// Destinations inside skipped ones that hold what shows: an object's picture or text, a
// shape's text, the Unicode copy of \upr.
constexpr std::string_view kShownDestinations[] = {"result", "fldrslt", "shptxt", "ud", "shpinst"};

struct Symbol {
  std::string_view word;
  char32_t code_point;
};
constexpr Symbol kSymbols[] = {
    {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", 0x2003},
    {"enspace", 0x2002},   {"qmspace", 0x2005},   {"tab", '\t'},      {"par", '\n'},
    {"line", '\n'},        {"page", '\n'},        {"sect", '\n'},     {"column", '\n'},
    {"cell", '\n'},        {"row", '\n'},         {"nestcell", '\n'}, {"nestrow", '\n'},
};

bool is_plain_ascii(char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '{' && byte != '}';
}

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
  for (const std::string_view entry : list) {
    if (entry == word) return true;
  }
  return false;
}

struct Group {
  enum class Text { kShown, kSkipped, kFontTable, kInstructions };
  Text text = Text::kShown;
  bool field = false;        // the group of a \field
  bool hidden = false;       // \v
  bool deleted = false;      // \deleted
  int unicode_fallback = 1;  // \uc: the characters that follow each \u in place of it
  int font = -1;             // \f; -1 for the document's default font
};

// ICU knows most of Windows' code pages as "windows-N", some only as "ibm-N"; one it does
// not know at all is read as cp1252.
std::unique_ptr<CodePageDecoder> open_decoder(const std::string& name) {
  std::vector<std::string> names{name};
  if (name.starts_with("windows-")) names.push_back("ibm-" + name.substr(8));
  names.emplace_back("windows-1252");
  for (const std::string& candidate : names) {
    try {
      return std::make_unique<CodePageDecoder>(candidate);
    } catch (const DocumentProblem&) {
    }
  }
  throw DocumentProblem("its code page, " + name + ", cannot be decoded");
}

class RtfReader {
 public:
  RtfReader(const TextPieces& take, const base::Interruption& interruption_point)
      : interruption_point_(interruption_point), text_(take) {}

  void read(std::string_view rtf);

 private:
  std::size_t control(std::string_view rtf, std::size_t at);
  void open_group();
  void close_group();
  void control_word(std::string_view word, bool has_number, int number);
  void control_symbol(char symbol);
  bool enter_destination(std::string_view word);
  void font_table_word(std::string_view word, int number);
  void add_byte(char byte);
  void add_ascii(std::string_view run);
  void add_code_point(char32_t code_point);
  void add_unicode(int number);
  void flush_bytes();
  bool shows_text() const;
  const std::string& code_page() const;
  Group& group() { return groups_.back(); }
  std::string& output();

  const base::Interruption& interruption_point_;
  std::vector<Group> groups_;
  std::map<int, std::string> font_code_pages_;
  int defining_font_ = -1;
  int default_font_ = -1;
  std::string document_code_page_ = "windows-1252";
  bool optional_destination_ = false;  // after \*
  int fallback_to_skip_ = 0;           // characters after a \u still to be left out
  char16_t high_surrogate_ = 0;
  std::string pending_bytes_;  // \'hh and 8-bit characters not yet decoded
  std::string pending_code_page_;
  std::map<std::string, std::unique_ptr<CodePageDecoder>> decoders_;
  std::u16string units_;
  TextOutlet text_;
  struct Field {
    std::uint64_t text_size = 0;  // when the field began
    std::string instructions;     // as much as a ruby field needs
  };
  std::vector<Field> fields_;  // the fields open, innermost last
};

constexpr std::size_t kLongestKeptInstructions = 4096;

void RtfReader::read(std::string_view rtf) {
  groups_.emplace_back();  // the text outside every group, which no document has
  std::size_t next_interruption = 0;
  for (std::size_t at = 0; at < rtf.size();) {
    if (at >= next_interruption) {
      interruption_point_();
      text_.hand_on_full_piece();
      next_interruption = at + kInterruptionStride;
    }
    const char byte = rtf[at];
    if (byte == '{') {
      open_group();
      ++at;
    } else if (byte == '}') {
      close_group();
      ++at;
      if (groups_.size() == 1) break;  // the document's group has closed
    } else if (byte == '\\') {
      at = control(rtf, at + 1);
    } else if (is_plain_ascii(byte)) {
      std::size_t end = at + 1;
      while (end < rtf.size() && is_plain_ascii(rtf[end])) ++end;
      add_ascii(rtf.substr(at, end - at));
      at = end;
    } else {
      if (byte != '\r' && byte != '\n') add_byte(byte);
      ++at;
    }
  }
  require(groups_.size() == 1, "it is damaged (it ends before its groups close)");
  flush_bytes();
  text_.finish();
}

// A control word (letters, an optional signed number, an optional blank) or a control
// symbol, after its backslash at `at`; returns where what follows it starts.
std::size_t RtfReader::control(std::string_view rtf, std::size_t at) {
  if (at >= rtf.size()) return at;
  const auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!is_letter(rtf[at])) {
    if (rtf[at] == '\'' && at + 2 < rtf.size()) {
      unsigned value = 0;
      const auto [end, error] =
          std::from_chars(rtf.data() + at + 1, rtf.data() + at + 3, value, 16);
      if (error == std::errc() && end == rtf.data() + at + 3) {
        if (fallback_to_skip_ > 0) {
          --fallback_to_skip_;
        } else {
          add_byte(static_cast<char>(value));
        }
        return at + 3;
      }
      return at + 1;
    }
    control_symbol(rtf[at]);
    return at + 1;
  }
  std::size_t end = at;
  while (end < rtf.size() && is_letter(rtf[end]) && end - at < 32) ++end;
  const std::string_view word = rtf.substr(at, end - at);
  std::size_t digits = end;
  if (digits < rtf.size() && rtf[digits] == '-') ++digits;
  int number = 0;
  const auto [number_end, error] =
      std::from_chars(rtf.data() + end, rtf.data() + std::min(rtf.size(), digits + 10), number);
  const bool has_number = error == std::errc();
  end = has_number ? static_cast<std::size_t>(number_end - rtf.data()) : end;
  if (end < rtf.size() && rtf[end] == ' ') ++end;
  if (word == "bin" && has_number) {  // that many bytes of binary data
    const std::size_t skipped = number > 0 ? static_cast<std::size_t>(number) : 0;
    return std::min(rtf.size(), end + std::min(skipped, rtf.size()));
  }
  control_word(word, has_number, number);
  return end;
}

void RtfReader::open_group() {
  flush_bytes();
  require(groups_.size() < kDeepestGroups, "it is damaged (its groups nest too deeply)");
  groups_.push_back(groups_.back());
  fallback_to_skip_ = 0;
  optional_destination_ = false;
}

// A field without a result shows nothing, unless it is ruby, whose base is its text.
void RtfReader::close_group() {
  flush_bytes();
  if (groups_.size() > 1) {
    const bool field = groups_.back().field;
    groups_.pop_back();
    if (field && !fields_.empty()) {
      const Field ended = std::move(fields_.back());
      fields_.pop_back();
      if (text_.size() == ended.text_size && shows_text()) {
        output() += ruby_base_of_field(ended.instructions);
      }
    }
  }
  fallback_to_skip_ = 0;
  optional_destination_ = false;
}

bool RtfReader::shows_text() const {
  const Group& current = groups_.back();
  const bool text =
      current.text == Group::Text::kShown || current.text == Group::Text::kInstructions;
  return text && !current.hidden && !current.deleted;
}

// Where what shows goes: the text, or the instructions of the innermost field.
std::string& RtfReader::output() {
  if (group().text != Group::Text::kInstructions || fields_.empty()) return text_.text();
  std::string& instructions = fields_.back().instructions;
  if (instructions.size() > kLongestKeptInstructions) instructions.clear();
  return instructions;
}

// A font of an ANSI or the default character set is in the document's code page.
const std::string& RtfReader::code_page() const {
  const int font = groups_.back().font >= 0 ? groups_.back().font : default_font_;
  const auto code_page = font_code_pages_.find(font);
  return code_page == font_code_pages_.end() ? document_code_page_ : code_page->second;
}

// Says whether `word` opened a destination, and sets what its group shows.
bool RtfReader::enter_destination(std::string_view word) {
  Group& current = group();
  if (word == "fonttbl") {
    current.text = Group::Text::kFontTable;
    return true;
  }
  if (word == "field") {
    current.field = true;
    fields_.push_back({text_.size(), {}});
    return true;
  }
  if (word == "fldinst") {
    current.text = fields_.empty() ? Group::Text::kSkipped : Group::Text::kInstructions;
    return true;
  }
  if (listed(kShownDestinations, word)) {
    if (word != "shpinst") current.text = Group::Text::kShown;
    return true;
  }
  if (listed(kSkippedDestinations, word)) {
    current.text = Group::Text::kSkipped;
    return true;
  }
  return false;
}

void RtfReader::control_word(std::string_view word, bool has_number, int number) {
  const bool optional = std::exchange(optional_destination_, false);
  if (enter_destination(word)) return;
  if (optional) {  // a destination this reader does not know, which may hold anything
    group().text = Group::Text::kSkipped;
    return;
  }
  Group& current = group();
  if (current.text == Group::Text::kFontTable) return font_table_word(word, number);
  const bool on = !has_number || number != 0;
  if (word == "u" && has_number) return add_unicode(number);
  if (word == "uc" && has_number) {
    current.unicode_fallback = std::clamp(number, 0, kLongestFallback);
  } else if (word == "v") {
    current.hidden = on;
  } else if (word == "deleted") {
    current.deleted = on;
  } else if (word == "plain") {
    current.hidden = false;
    current.font = -1;
  } else if (word == "f" && has_number) {
    current.font = number;
  } else if (word == "ansicpg" && has_number) {
    const std::string name = "windows-" + std::to_string(number);
    document_code_page_ = number == 0 || number == 65001 ? document_code_page_ : name;
  } else if (word == "mac") {
    document_code_page_ = "macintosh";
  } else if (word == "pc") {
    document_code_page_ = "ibm-437";
  } else if (word == "pca") {
    document_code_page_ = "ibm-850";
  } else if (word == "deff" && has_number) {
    default_font_ = number;
  } else {
    for (const Symbol& symbol : kSymbols) {
      if (symbol.word == word) return add_code_point(symbol.code_point);
    }
    return;  // formatting, which shows nothing
  }
}

// In the font table, \fN names the font being defined, and \fcharsetN or \cpgN its code page.
void RtfReader::font_table_word(std::string_view word, int number) {
  if (word == "f") {
    defining_font_ = number;
    return;
  }
  if (word == "cpg" && number > 0) {
    font_code_pages_[defining_font_] = "windows-" + std::to_string(number);
  } else if (word == "fcharset") {
    const char* code_page = code_page_of_character_set(static_cast<unsigned>(number));
    if (code_page) {
      font_code_pages_[defining_font_] = code_page;
    } else {
      font_code_pages_.erase(defining_font_);
    }
  }
}

void RtfReader::control_symbol(char symbol) {
  switch (symbol) {
    case '*':
      optional_destination_ = true;
      return;
    case '\\':
    case '{':
    case '}':
      add_byte(symbol);
      return;
    case '~':
      add_code_point(0x00A0);
      return;
    case '_':
      add_code_point('-');
      return;
    case '\r':
    case '\n':
      add_code_point('\n');
      return;
    default:  // \- (an optional hyphen), \: and others show nothing
      return;
  }
}

// \uN, N a signed 16-bit UTF-16 unit; a character beyond them comes as a surrogate pair.
void RtfReader::add_unicode(int number) {
  const auto unit = static_cast<char16_t>(number < 0 ? number + 0x10000 : number);
  const char16_t high = std::exchange(high_surrogate_, 0);
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high_surrogate_ = unit;
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (high != 0) {
      add_code_point(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
    }
  } else {
    add_code_point(unit);
  }
  fallback_to_skip_ = group().unicode_fallback;
}

// A run of printable ASCII, which reads the same in every code page, goes at once.
void RtfReader::add_ascii(std::string_view run) {
  while (fallback_to_skip_ > 0 && !run.empty()) {
    --fallback_to_skip_;
    run.remove_prefix(1);
  }
  if (run.empty() || !shows_text()) return;
  if (!pending_bytes_.empty()) {  // a double-byte character's second byte may be ASCII
    add_byte(run.front());
    run.remove_prefix(1);
    flush_bytes();
  }
  output() += run;
}

void RtfReader::add_byte(char byte) {
  if (fallback_to_skip_ > 0) {
    --fallback_to_skip_;
    return;
  }
  if (!shows_text()) return;
  if (code_page() != pending_code_page_) flush_bytes();
  pending_code_page_ = code_page();
  pending_bytes_ += byte;
}

void RtfReader::add_code_point(char32_t code_point) {
  if (!shows_text()) return;
  flush_bytes();
  base::append_utf8(output(), code_point);
}

void RtfReader::flush_bytes() {
  if (pending_bytes_.empty()) return;
  auto& decoder = decoders_[pending_code_page_];
  if (!decoder) decoder = open_decoder(pending_code_page_);
  decoder->decode(pending_bytes_, units_, true);
  pending_bytes_.clear();
  std::string& out = output();
  for (std::size_t i = 0; i < units_.size(); ++i) {
    char32_t code_point = units_[i];
    if (code_point >= 0xD800 && code_point <= 0xDBFF && i + 1 < units_.size()) {
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (units_[++i] - 0xDC00);
    }
    if (code_point >= 0x20 || code_point == '\t' || code_point == '\n') {
      base::append_utf8(out, code_point);
    }
  }
}

}  // namespace

void rtf_text(std::string_view rtf, const TextPieces& take,
              const base::Interruption& interruption_point) {
  RtfReader(take, interruption_point).read(rtf);
}

}  // namespace talvenor::documents
