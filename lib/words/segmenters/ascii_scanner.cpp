#include "words/segmenters/ascii_scanner.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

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

bool is_word_part(AsciiClass c) { return c == letter || c == digit || c == underscore; }

bool is_alphabetic(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool joins_across(AsciiClass before, AsciiClass middle, AsciiClass after) {
  if (before == letter && after == letter) return middle == mid_letter_or_digit;
  if (before == digit && after == digit)
    return middle == mid_letter_or_digit || middle == mid_digit;
  return false;
}

}  // namespace

// A segment is a word when it holds a letter (x86, COVID19), or when ICU would tag it as
// letters all the same: its last letter-or-digit is '@', or it ends in two '_'.
void AsciiScanner::segment(std::string_view run, WordSink& sink) {
  const std::size_t to = run.size();
  std::size_t i = 0;
  while (i < to) {
    if (!is_word_part(ascii_class(run[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    AsciiClass last_letter_or_digit = other;
    bool has_alphabetic = false;
    for (;;) {
      for (AsciiClass c; i < to && is_word_part(c = ascii_class(run[i])); ++i) {
        if (c != underscore) last_letter_or_digit = c;
        has_alphabetic = has_alphabetic || is_alphabetic(run[i]);
      }
      if (i + 1 < to &&
          joins_across(ascii_class(run[i - 1]), ascii_class(run[i]), ascii_class(run[i + 1]))) {
        ++i;
        continue;
      }
      break;
    }
    const bool ends_in_two_underscores = i - start >= 2 && run[i - 1] == '_' && run[i - 2] == '_';
    if (has_alphabetic || last_letter_or_digit == letter || ends_in_two_underscores) {
      sink.word(run.substr(start, i - start));
    }
  }
  clock_.advance(run.size());
}

}  // namespace talvenor::words
