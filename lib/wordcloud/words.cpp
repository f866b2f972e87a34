#include "wordcloud/words.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "wordcloud/stop_words.hpp"

namespace talvenor::wordcloud {
namespace {

// ---------------------------------------------------------------------------------------------
// Blocks: the text is handled in pieces of about this size, cut where ICU would put a word
// boundary anyway, so memory stays bounded (ICU's dictionary segmentation needs memory in
// proportion to a run of Chinese, Japanese or Thai) and the interruption point is met often.
constexpr std::size_t block_bytes = 64 * 1024;
// How far past block_bytes a separator is looked for before a run of dictionary-segmented
// characters (which has no separators of its own) is cut between two of its characters.
constexpr std::size_t separator_search_bytes = 64 * 1024;
// ICU indexes text with 32-bit integers; a run with no place to cut is cut here regardless.
constexpr std::size_t largest_block_bytes = std::size_t{1} << 30;
constexpr std::size_t interruption_interval_bytes = 64 * 1024;
constexpr std::size_t max_word_bytes = max_word_code_points * 4;
constexpr std::size_t distinct_words_between_interruptions = 4096;

struct CodePoint {
  UChar32 value;  // negative for bytes that are not UTF-8
  std::size_t length;
};

CodePoint code_point_at(std::string_view text, std::size_t position) {
  const auto available =
      static_cast<std::int32_t>(std::min<std::size_t>(4, text.size() - position));
  std::int32_t length = 0;
  UChar32 value = 0;
  U8_NEXT(text.data() + position, length, available, value);
  return {value, static_cast<std::size_t>(length)};
}

bool is_ascii_separator(UChar32 c) {
  // Letters, digits, '@' (a letter to ICU, for mail addresses) and the characters that may
  // join them (. ' , ; : " _) are not separators;
  // CR is not either, since ICU keeps CR LF together.
  if (c == '\r') return false;
  if (c <= ' ' || c == 0x7F) return true;
  static constexpr std::string_view joining = "@.',;:\"_";
  return !u_isalnum(c) && joining.find(static_cast<char>(c)) == std::string_view::npos;
}

// A character after which ICU always breaks (unless a combining mark follows): whitespace,
// punctuation and symbols of the word-break class Other.
bool is_separator(UChar32 c) {
  if (c < 0) return true;  // ICU reads a bad byte as U+FFFD, a symbol
  if (c < 0x80) return is_ascii_separator(c);
  const auto word_break = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
  if (word_break != U_WB_OTHER && word_break != U_WB_NEWLINE && word_break != U_WB_WSEGSPACE) {
    return false;
  }
  if (u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
  const std::int32_t category = U_GET_GC_MASK(c);
  return (category & (U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK | U_GC_CC_MASK)) != 0;
}

bool attaches_to_previous(UChar32 c) {
  if (c < 0x80) return false;
  const auto word_break = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
  return word_break == U_WB_EXTEND || word_break == U_WB_FORMAT || word_break == U_WB_ZWJ;
}

bool is_dictionary_segmented(UChar32 c) {
  if (c < 0x80) return false;
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(c, &status)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_THAI:
    case USCRIPT_LAO:
    case USCRIPT_KHMER:
    case USCRIPT_MYANMAR:
      return true;
    default:
      return false;
  }
}

bool is_mark(UChar32 c) { return c >= 0x80 && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

std::size_t block_end(std::string_view text, std::size_t start) {
  if (text.size() - start <= block_bytes) return text.size();
  std::size_t position = start + block_bytes;
  for (int i = 0; i < 3 && position < text.size() && U8_IS_TRAIL(text[position]); ++i) ++position;
  const std::size_t cut_dictionary_from = position + separator_search_bytes;
  while (position < text.size()) {
    const CodePoint current = code_point_at(text, position);
    const std::size_t next_position = position + current.length;
    if (next_position >= text.size() || next_position - start >= largest_block_bytes) {
      return next_position;
    }
    const CodePoint next = code_point_at(text, next_position);
    if (is_separator(current.value) && !attaches_to_previous(next.value)) return next_position;
    if (position >= cut_dictionary_from && is_dictionary_segmented(next.value) &&
        (is_dictionary_segmented(current.value) || is_mark(current.value))) {
      return next_position;
    }
    position = next_position;
  }
  return text.size();
}

// Calls the interruption point each time another interruption_interval_bytes are behind.
class InterruptionClock {
 public:
  explicit InterruptionClock(const std::function<void()>& point) : point_(point) {}
  void passed(std::size_t position) {
    if (position < next_) return;
    if (point_) point_();
    next_ = position + interruption_interval_bytes;
  }
  void tick() {
    if (point_) point_();
  }

 private:
  const std::function<void()>& point_;
  std::size_t next_ = interruption_interval_bytes;
};

// ---------------------------------------------------------------------------------------------
// ASCII runs: a scanner of the word-boundary rules restricted to ASCII. Letters ('@' among
// them, as in ICU's rules), digits and '_' join; '.' and '\'' join two letters or two digits;
// ',' and ';' join two digits. A word counts as letters when its last letter-or-digit is a
// letter or when it ends in two '_', exactly as ICU tags it.
enum AsciiClass : std::uint8_t { other, letter, digit, underscore, mid_letter_or_digit, mid_digit };

constexpr std::array<AsciiClass, 128> ascii_classes = [] {
  std::array<AsciiClass, 128> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = letter;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = letter;
  classes['@'] = letter;
  for (int c = '0'; c <= '9'; ++c) classes[c] = digit;
  classes['_'] = underscore;
  classes['.'] = mid_letter_or_digit;
  classes['\''] = mid_letter_or_digit;
  classes[','] = mid_digit;
  classes[';'] = mid_digit;
  return classes;
}();

AsciiClass ascii_class(char c) { return ascii_classes[static_cast<unsigned char>(c) & 0x7F]; }

bool is_word_part(AsciiClass c) { return c == letter || c == digit || c == underscore; }

bool joins_across(AsciiClass before, AsciiClass middle, AsciiClass after) {
  if (before == letter && after == letter) return middle == mid_letter_or_digit;
  if (before == digit && after == digit)
    return middle == mid_letter_or_digit || middle == mid_digit;
  return false;
}

template <class Emit>
void scan_ascii_words(std::string_view text, std::size_t from, std::size_t to, Emit& emit) {
  std::size_t i = from;
  while (i < to) {
    if (!is_word_part(ascii_class(text[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    AsciiClass last_letter_or_digit = other;
    for (;;) {
      for (AsciiClass c; i < to && is_word_part(c = ascii_class(text[i])); ++i) {
        if (c != underscore) last_letter_or_digit = c;
      }
      if (i + 1 < to &&
          joins_across(ascii_class(text[i - 1]), ascii_class(text[i]), ascii_class(text[i + 1]))) {
        ++i;
        continue;
      }
      break;
    }
    const bool ends_in_two_underscores = i - start >= 2 && text[i - 1] == '_' && text[i - 2] == '_';
    if (last_letter_or_digit == letter || ends_in_two_underscores) {
      emit(start, i);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Everything else: ICU's word break iterator, reading the UTF-8 in place.
struct BreakIteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

struct TextCloser {
  void operator()(UText* text) const { utext_close(text); }
};

bool is_word_status(std::int32_t status) {
  return status >= UBRK_WORD_LETTER && status < UBRK_WORD_IDEO_LIMIT;
}

class IcuWordBreaker {
 public:
  IcuWordBreaker() {
    UErrorCode status = U_ZERO_ERROR;
    iterator_.reset(ubrk_open(UBRK_WORD, "", nullptr, 0, &status));
    if (U_FAILURE(status)) {
      throw std::runtime_error(std::string("Word segmentation is not available: ") +
                               u_errorName(status) + ".");
    }
  }

  template <class Emit>
  void scan(std::string_view text, std::size_t from, std::size_t to, Emit& emit,
            InterruptionClock& clock) {
    UErrorCode status = U_ZERO_ERROR;
    UText stack_text = UTEXT_INITIALIZER;
    const std::unique_ptr<UText, TextCloser> range(utext_openUTF8(
        &stack_text, text.data() + from, static_cast<std::int64_t>(to - from), &status));
    ubrk_setUText(iterator_.get(), range.get(), &status);
    if (U_FAILURE(status)) {
      throw std::runtime_error(std::string("Word segmentation failed: ") + u_errorName(status) +
                               ".");
    }
    std::int32_t start = ubrk_first(iterator_.get());
    for (std::int32_t end = ubrk_next(iterator_.get()); end != UBRK_DONE;
         start = end, end = ubrk_next(iterator_.get())) {
      if (is_word_status(ubrk_getRuleStatus(iterator_.get()))) {
        emit(from + static_cast<std::size_t>(start), from + static_cast<std::size_t>(end));
      }
      clock.passed(from + static_cast<std::size_t>(end));
    }
  }

 private:
  std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator_;
};

// ---------------------------------------------------------------------------------------------
// Putting them together. Within a block, a stretch that starts after ASCII whitespace followed
// by an ASCII character begins at a word boundary; stretches of pure ASCII go to the scanner,
// consecutive other stretches to ICU in one piece.
bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Stretch {
  std::size_t end;
  bool ascii;
};

Stretch next_stretch(std::string_view text, std::size_t from, std::size_t to) {
  bool ascii = true;
  for (std::size_t i = from; i < to; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      ascii = false;
    } else if (is_ascii_space(text[i]) &&
               (i + 1 == to || static_cast<unsigned char>(text[i + 1]) < 0x80)) {
      return {i + 1, ascii};
    }
  }
  return {to, ascii};
}

template <class Emit>
void scan_block(std::string_view text, std::size_t from, std::size_t to, Segmenter segmenter,
                IcuWordBreaker& icu, Emit& emit, InterruptionClock& clock) {
  if (segmenter == Segmenter::icu_only) {
    icu.scan(text, from, to, emit, clock);
    return;
  }
  std::size_t icu_from = to;  // start of the pending ICU piece; `to` when there is none
  for (std::size_t position = from; position < to;) {
    const Stretch stretch = next_stretch(text, position, to);
    if (!stretch.ascii) {
      icu_from = std::min(icu_from, position);
    } else {
      if (icu_from < position) icu.scan(text, icu_from, position, emit, clock);
      icu_from = to;
      scan_ascii_words(text, position, stretch.end, emit);
    }
    position = stretch.end;
  }
  if (icu_from < to) icu.scan(text, icu_from, to, emit, clock);
}

template <class Emit>
void for_each_word(std::string_view text, Segmenter segmenter, Emit&& emit,
                   InterruptionClock& clock) {
  IcuWordBreaker icu;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = block_end(text, start);
    scan_block(text, start, end, segmenter, icu, emit, clock);
    clock.passed(end);
    start = end;
  }
}

// ---------------------------------------------------------------------------------------------
// Counting: occurrences are tallied by their exact spelling (one hash look-up a word); folding,
// filtering and grouping happen once for each distinct spelling afterwards.
struct SpellingTally {
  std::int64_t count = 0;
  std::int64_t first_seen = 0;
};

// A hash map from text to `Value` for millions of short keys: the keys' bytes live in one
// buffer and the table holds entry numbers, so adding a word allocates nothing most of the time
// and a look-up touches two cache lines.
template <class Value>
class TextMap {
 public:
  // `tick` is called every so many entries of a long step (growing, keeping).
  explicit TextMap(std::function<void()> tick = [] {})
      : tick_(std::move(tick)), slots_(1024, empty) {}

  Value& operator[](std::string_view key) {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    std::size_t slot = home_slot(hash, slots_.size());
    for (; slots_[slot] != empty; slot = (slot + 1) & (slots_.size() - 1)) {
      Entry& entry = entries_[slots_[slot]];
      if (entry.hash == hash && key_of(entry) == key) return entry.value;
    }
    slots_[slot] = entries_.size();
    entries_.push_back({keys_.size(), key.size(), hash, Value{}});
    keys_.append(key);
    if (entries_.size() * 2 > slots_.size()) grow();
    return entries_.back().value;
  }

  std::size_t size() const { return entries_.size(); }

  void reserve_entries(std::size_t count) { entries_.reserve(count); }

  void reserve(std::size_t count) {
    entries_.reserve(count);
    while (slots_.size() < count * 2) grow();
  }

  // Keeps only the entries whose value satisfies `keep`, in their order, with the room the
  // table had.
  template <class Keep>
  void retain_if(Keep&& keep) {
    std::vector<Entry> entries;
    entries.reserve(entries_.capacity());
    std::string keys;
    keys.reserve(keys_.capacity());
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      if (index % entries_between_ticks == 0) tick_();
      const Entry& entry = entries_[index];
      if (!keep(entry.value)) continue;
      entries.push_back({keys.size(), entry.key_size, entry.hash, entry.value});
      keys.append(key_of(entry));
    }
    entries_ = std::move(entries);
    keys_ = std::move(keys);
    slots_.assign(slots_.size(), empty);
    rehash(tick_);
  }

  // Calls visit(key, value) for each entry, in order of insertion.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const Entry& entry : entries_) visit(key_of(entry), entry.value);
  }

 private:
  static constexpr std::size_t empty = static_cast<std::size_t>(-1);
  static constexpr std::size_t entries_between_ticks = 1 << 16;
  struct Entry {
    std::size_t key_offset;
    std::size_t key_size;
    std::size_t hash;
    Value value;
  };

  // The standard hash of a short text may be weak in its low bits; spread them first.
  static std::size_t home_slot(std::size_t hash, std::size_t slot_count) {
    std::uint64_t mixed = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ULL;
    mixed ^= mixed >> 29;
    return static_cast<std::size_t>(mixed) & (slot_count - 1);
  }

  std::string_view key_of(const Entry& entry) const {
    return std::string_view(keys_).substr(entry.key_offset, entry.key_size);
  }

  void grow() {
    slots_.assign(slots_.size() * 2, empty);
    rehash(tick_);
  }

  // Places every entry in the empty slots.
  template <class Tick>
  void rehash(Tick&& tick) {
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      if (index % entries_between_ticks == 0) tick();
      std::size_t slot = home_slot(entries_[index].hash, slots_.size());
      while (slots_[slot] != empty) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = index;
    }
  }

  std::function<void()> tick_;
  std::vector<std::size_t> slots_;
  std::vector<Entry> entries_;
  std::string keys_;
};

std::string_view without_possessive(std::string_view word) {
  for (const std::string_view apostrophe : {std::string_view("'"), std::string_view("\u2019")}) {
    const std::size_t suffix = apostrophe.size() + 1;
    if (word.size() > suffix && (word.back() == 's' || word.back() == 'S') &&
        word.substr(word.size() - suffix, apostrophe.size()) == apostrophe) {
      return word.substr(0, word.size() - suffix);
    }
  }
  return word;
}

using SpellingTallies = TextMap<SpellingTally>;

// Counts spellings in memory bounded by the text's size: once `limit` distinct spellings are
// held, all but the half that ranks first are forgotten, as lossy counting does. A word
// frequent enough to be drawn is seldom among them; its count can only come out a little low.
class SpellingCounter {
 public:
  // `most_words` bounds the number of words the text can hold.
  SpellingCounter(std::size_t limit, std::size_t most_words, InterruptionClock& clock)
      : tallies_([&clock] { clock.tick(); }), limit_(limit), clock_(clock) {
    // Room only, no pages touched: a large table's entries are then never copied.
    tallies_.reserve_entries(std::min(limit, most_words));
  }

  void add(std::string_view word) {
    word = without_possessive(word);
    if (word.size() < 2 || word.size() > max_word_bytes) return;  // one byte is one character
    SpellingTally& tally = tallies_[word];
    if (tally.count == 0) tally.first_seen = occurrences_;
    ++tally.count;
    ++occurrences_;
    if (tallies_.size() >= limit_) forget_rare_spellings();
  }

  const SpellingTallies& tallies() const { return tallies_; }

 private:
  // Keeps the half of the limit that ranks first: the most frequent, the first seen of equals.
  void forget_rare_spellings() {
    const auto ranks_before = [](const SpellingTally& a, const SpellingTally& b) {
      return a.count != b.count ? a.count > b.count : a.first_seen < b.first_seen;
    };
    std::vector<SpellingTally> ranked;
    ranked.reserve(tallies_.size());
    tallies_.for_each(
        [&](std::string_view, const SpellingTally& tally) { ranked.push_back(tally); });
    clock_.tick();
    const auto last_kept = ranked.begin() + static_cast<std::ptrdiff_t>(limit_ / 2 - 1);
    std::nth_element(ranked.begin(), last_kept, ranked.end(), ranks_before);
    const SpellingTally cut = *last_kept;
    tallies_.retain_if([&](const SpellingTally& tally) { return !ranks_before(cut, tally); });
  }

  SpellingTallies tallies_;
  std::size_t limit_;
  InterruptionClock& clock_;
  std::int64_t occurrences_ = 0;
};

// How many distinct spellings are held at most for a text: one for every 128 bytes of it, so
// that the tallies and their grouping (some 200 bytes a spelling in all) stay within about
// twice the text's size; never fewer than a long book's vocabulary needs.
std::size_t spelling_limit(std::size_t text_bytes) {
  constexpr std::size_t least = std::size_t{1} << 18;
  return std::max(least, text_bytes / 128);
}

// Valid UTF-8 of 2 to max_word_code_points code points, at least two of them not combining
// marks or format characters, and at least one a letter.
bool worth_drawing(std::string_view word) {
  std::size_t code_points = 0;
  std::size_t characters = 0;
  bool has_letter = false;
  for (std::size_t position = 0; position < word.size();) {
    const CodePoint c = code_point_at(word, position);
    if (c.value < 0) return false;
    position += c.length;
    ++code_points;
    if ((U_GET_GC_MASK(c.value) & (U_GC_M_MASK | U_GC_CF_MASK)) == 0) ++characters;
    has_letter = has_letter || u_isalpha(c.value);
  }
  return characters >= 2 && code_points <= max_word_code_points && has_letter;
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Full case folding; the typographic apostrophe ’ folds to ' so "don’t" and "don't" meet.
std::string folded(std::string_view word) {
  if (is_ascii(word)) {
    std::string result(word);
    for (char& c : result) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
  }
  UErrorCode status = U_ZERO_ERROR;
  std::array<UChar, max_word_bytes> utf16{};
  std::int32_t utf16_length = 0;
  u_strFromUTF8(utf16.data(), utf16.size(), &utf16_length, word.data(),
                static_cast<std::int32_t>(word.size()), &status);
  std::array<UChar, max_word_bytes * 3> folded16{};  // folding may lengthen a text threefold
  const std::int32_t folded_length = u_strFoldCase(folded16.data(), folded16.size(), utf16.data(),
                                                   utf16_length, U_FOLD_CASE_DEFAULT, &status);
  std::replace(folded16.begin(), folded16.begin() + std::max(folded_length, 0), UChar{0x2019},
               UChar{'\''});
  std::array<char, max_word_bytes * 9> utf8{};
  std::int32_t utf8_length = 0;
  u_strToUTF8(utf8.data(), utf8.size(), &utf8_length, folded16.data(), folded_length, &status);
  if (U_FAILURE(status)) return std::string(word);
  return std::string(utf8.data(), static_cast<std::size_t>(utf8_length));
}

// All the spellings that fold to one word.
struct WordGroup {
  std::int64_t count = 0;
  std::int64_t first_seen = 0;
  std::string_view shown;  // the most frequent spelling, the first seen of equals
  SpellingTally shown_tally;
};

using WordGroups = TextMap<WordGroup>;

bool shown_before(const SpellingTally& a, const SpellingTally& b) {
  return a.count != b.count ? a.count > b.count : a.first_seen < b.first_seen;
}

void add_spelling(WordGroup& group, std::string_view spelling, const SpellingTally& tally) {
  if (group.count == 0) {
    group = {tally.count, tally.first_seen, spelling, tally};
    return;
  }
  group.count += tally.count;
  group.first_seen = std::min(group.first_seen, tally.first_seen);
  if (shown_before(tally, group.shown_tally)) {
    group.shown = spelling;
    group.shown_tally = tally;
  }
}

// The spellings' keys must outlive the groups, which point into them.
WordGroups group_spellings(const SpellingTallies& tallies, InterruptionClock& clock) {
  WordGroups groups([&clock] { clock.tick(); });
  groups.reserve(tallies.size());
  std::size_t seen = 0;
  tallies.for_each([&](std::string_view spelling, const SpellingTally& tally) {
    if (++seen % distinct_words_between_interruptions == 0) clock.tick();
    if (!worth_drawing(spelling)) return;
    const std::string key = folded(spelling);
    if (is_stop_word(key)) return;
    add_spelling(groups[key], spelling, tally);
  });
  return groups;
}

std::vector<WordCount> most_frequent(const WordGroups& groups, std::size_t max_words) {
  std::vector<const WordGroup*> ranked;
  ranked.reserve(groups.size());
  groups.for_each([&](std::string_view, const WordGroup& group) { ranked.push_back(&group); });
  const auto before = [](const WordGroup* a, const WordGroup* b) {
    return a->count != b->count ? a->count > b->count : a->first_seen < b->first_seen;
  };
  const std::size_t kept = std::min(max_words, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept),
                    ranked.end(), before);
  std::vector<WordCount> words;
  words.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    words.push_back({std::string(ranked[i]->shown), ranked[i]->count});
  }
  return words;
}

}  // namespace

std::vector<WordCount> count_words(std::string_view text, std::size_t max_words,
                                   const std::function<void()>& interruption_point) {
  InterruptionClock clock(interruption_point);
  // Two letters and a separator at least make a word.
  SpellingCounter counter(spelling_limit(text.size()), text.size() / 3 + 1, clock);
  for_each_word(
      text, Segmenter::fast,
      [&](std::size_t start, std::size_t end) { counter.add(text.substr(start, end - start)); },
      clock);
  const WordGroups groups = group_spellings(counter.tallies(), clock);
  if (groups.size() == 0) throw NoWordsError();
  return most_frequent(groups, max_words);
}

std::vector<std::string> split_words(std::string_view text, Segmenter segmenter) {
  const std::function<void()> no_interruption;
  InterruptionClock clock(no_interruption);
  std::vector<std::string> words;
  for_each_word(
      text, segmenter,
      [&](std::size_t start, std::size_t end) {
        words.emplace_back(text.substr(start, end - start));
      },
      clock);
  return words;
}

}  // namespace talvenor::wordcloud
