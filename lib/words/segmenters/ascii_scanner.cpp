#include "words/segmenters/ascii_scanner.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvenor::words {
namespace {

// Letters ('@' among them, as in ICU's rules), digits and '_' join; '.' and '\'' join two
// letters or two digits; ',' and ';' join two digits.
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

constexpr bool is_word_part(AsciiClass c) { return c == letter || c == digit || c == underscore; }

// What the scanner asks of every byte, in one look-up: whether it is part of a word, and
// whether it is a letter of the alphabet.
enum ByteFlag : std::uint8_t { word_part = 1, alphabetic = 2 };

constexpr std::array<std::uint8_t, 256> byte_flags = [] {
  std::array<std::uint8_t, 256> flags{};
  for (int c = 0; c < 128; ++c) {
    if (is_word_part(ascii_classes[c])) flags[c] |= word_part;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) flags[c] |= alphabetic;
  }
  return flags;
}();

std::uint8_t flags_of(char c) { return byte_flags[static_cast<unsigned char>(c)]; }

// Whether the character may join two others: most words end at a space.
bool is_middle(AsciiClass c) { return c == mid_letter_or_digit || c == mid_digit; }

bool joins_across(AsciiClass before, AsciiClass middle, AsciiClass after) {
  if (before == letter && after == letter) return middle == mid_letter_or_digit;
  if (before == digit && after == digit)
    return middle == mid_letter_or_digit || middle == mid_digit;
  return false;
}

// Whether the last letter or digit of `word` is a letter ('@' among them).
bool last_letter_or_digit_is_a_letter(std::string_view word) {
  for (std::size_t i = word.size(); i-- > 0;) {
    const AsciiClass c = ascii_class(word[i]);
    if (c == letter || c == digit) return c == letter;
  }
  return false;
}

// Where the word that starts at `start` ends, and the flags of its bytes together.
std::size_t word_end(std::string_view run, std::size_t start, std::uint8_t& flags) {
  const std::size_t to = run.size();
  std::size_t i = start;
  for (;;) {
    for (std::uint8_t f; i < to && ((f = flags_of(run[i])) & word_part) != 0; ++i) flags |= f;
    if (i + 1 < to && is_middle(ascii_class(run[i])) &&
        joins_across(ascii_class(run[i - 1]), ascii_class(run[i]), ascii_class(run[i + 1]))) {
      ++i;
      continue;
    }
    return i;
  }
}

}  // namespace

// A segment is a word when it holds a letter (x86, COVID19), or when ICU would tag it as
// letters all the same: its last letter-or-digit is '@', or it ends in two '_'.
void AsciiScanner::segment(std::string_view run, WordSink& sink) {
  const std::size_t to = run.size();
  for (std::size_t i = 0; i < to;) {
    if ((flags_of(run[i]) & word_part) == 0) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::uint8_t flags = 0;
    i = word_end(run, start, flags);
    const std::string_view word = run.substr(start, i - start);
    if ((flags & alphabetic) != 0 || word.ends_with("__") ||
        last_letter_or_digit_is_a_letter(word)) {
      sink.word(word);
    }
  }
  clock_.advance(run.size());
}

}  // namespace talvenor::words
