/*
 * Strips variation selectors from a run so that dictionaries see bare characters, and maps words
 * found in the stripped copy back to the written text. The constructor records each kept byte's
 * offset in the written run, plus the run's end; written() reads a word's start and end there, so
 * the selectors after its last character come along.
 */
#include "words/segmenters/variation_selectors.hpp"

#include <cstdint>
#include <functional>

#include "base/utf8.hpp"

namespace talvenor::words {
namespace {

bool is_variation_selector(std::int32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace

bool holds_variation_selector(std::string_view text) {
  // Their UTF-8 forms begin EF B8 and F3 A0; only there is a character decoded.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (((lead == 0xEF && second == 0xB8) || (lead == 0xF3 && second == 0xA0)) &&
        is_variation_selector(base::code_point_at(text, i).value)) {
      return true;
    }
  }
  return false;
}

WithoutVariationSelectors::WithoutVariationSelectors(std::string_view written) : written_(written) {
  text_.reserve(written.size());
  written_offsets_.reserve(written.size() + 1);
  for (std::size_t position = 0; position < written.size();) {
    const base::CodePoint c = base::code_point_at(written, position);
    if (!is_variation_selector(c.value)) {
      text_.append(written.substr(position, c.length));
      for (std::size_t i = 0; i < c.length; ++i) written_offsets_.push_back(position + i);
    }
    position += c.length;
  }
  written_offsets_.push_back(written.size());
}

std::string_view WithoutVariationSelectors::written(std::string_view word) const {
  // std::less_equal orders any two pointers, so a view outside text_ can be compared without the
  // built-in <=.
  const std::less_equal<const char*> at_most;
  if (!at_most(text_.data(), word.data()) ||
      !at_most(word.data() + word.size(), text_.data() + text_.size())) {
    return word;
  }
  const auto start = static_cast<std::size_t>(word.data() - text_.data());
  // The offset after a word is that of the next character written, past the word's selectors.
  const std::size_t written_start = written_offsets_[start];
  // With 葛, a four-byte selector, then 飾, text_ holds 6 bytes with offsets 0,1,2,7,8,9 and end 10;
  // the word 葛 at [0,3) gives written bytes 0 to 7, selector included.
  return written_.substr(written_start, written_offsets_[start + word.size()] - written_start);
}

}  // namespace talvenor::words
