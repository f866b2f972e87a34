#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/common/text_outlet.hpp"

namespace talvenor::documents {

// Makes the UTF-8 text of a Word 97-2003 document from its main text's characters, piece by
// piece, handing it to `take` as it comes (TextOutlet). Paragraph marks, cell and row marks,
// line, page and column breaks become "\n", tabs "\t", a non-breaking hyphen "-"; field
// instructions (from a field's begin mark to its separator) are left out and the field's
// result kept, except that an EQ field showing ruby gives its base text (its reading left
// out); pictures, drawn objects, note marks, optional hyphens and other control characters are
// dropped. A surrogate pair may span two pieces; a lone surrogate is dropped.
class WordTextBuilder {
 public:
  explicit WordTextBuilder(const TextPieces& take) : outlet_(take) {}

  // Characters stored one byte each, in cp1252.
  void add_compressed(std::string_view bytes);
  // Characters stored as UTF-16LE code units (an even number of bytes).
  void add_utf16(std::string_view bytes);
  // Characters decoded from their code page.
  void add_units(std::u16string_view units);

  // Hands on the rest of the text; call it after the last characters.
  void finish() { outlet_.finish(); }

 private:
  void add(char16_t unit);
  void add_code_point(char32_t code_point);
  void add_visible(char32_t code_point);
  void add_instruction(char32_t code_point);
  void end_field();

  TextOutlet outlet_;
  std::vector<bool> field_in_instructions_;  // one entry for each open field, innermost last
  std::size_t fields_in_instructions_ = 0;
  std::string instructions_;  // of the one field whose instructions are being read
  char16_t high_surrogate_ = 0;
};

}  // namespace talvenor::documents
