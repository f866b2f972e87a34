#pragma once

#include <unordered_map>

namespace talvenor::fonts {

// How a character is set in a column of vertical text.
enum class VerticalForm {
  upright,                 // stands as it does in a line: Han, kana, Hangul, full-width forms
  upright_when_alternate,  // stands only in the font's vertical form: ー, 「」, （）
  sideways,                // turns with the column: Latin letters, digits, most symbols
};

VerticalForm vertical_form(char32_t code_point);

struct CharacterForm {
  char32_t character;
  VerticalForm form;
};
using VerticalForms = std::unordered_map<unsigned, CharacterForm>;  // by byte offset in a word

}  // namespace talvenor::fonts
