#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::documents {

// Builds the UTF-8 text of a Word 97-2003 document from its main text's characters, piece by
// piece. Paragraph marks, cell and row marks, line, page and column breaks become "\n", tabs
// "\t", a non-breaking hyphen "-"; field instructions (from a field's begin mark to its
// separator) are left out and the field's result kept, except that an EQ field showing ruby
// gives its base text (its reading left out); pictures, drawn objects, note marks,
// optional hyphens and other control characters are dropped. A surrogate pair may span two
// pieces; a lone surrogate is dropped.
class WordTextBuilder {
 public:
  // Makes room for a text of up to `bytes` bytes. Not getting the room is no error.
  void expect_text_of(std::uint64_t bytes);

  // Characters stored one byte each, in cp1252.
  void add_compressed(std::string_view bytes);
  // Characters stored as UTF-16LE code units (an even number of bytes).
  void add_utf16(std::string_view bytes);
  // Characters decoded from their code page.
  void add_units(std::u16string_view units);

  std::string take_text() { return std::move(text_); }

 private:
  void add(char16_t unit);
  void add_code_point(char32_t code_point);
  void add_visible(char32_t code_point);
  void add_instruction(char32_t code_point);
  void end_field();

  std::string text_;
  std::vector<bool> field_in_instructions_;  // one entry for each open field, innermost last
  std::size_t fields_in_instructions_ = 0;
  std::string instructions_;  // of the one field whose instructions are being read
  char16_t high_surrogate_ = 0;
};

}  // namespace talvenor::documents
