#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/structure/chat_headers.hpp"

namespace talvenor::words {

// What a text's first lines tell of its structure: whether it is a chat export, and which
// labels start many of its lines.
struct TextStructure {
  ChatFormat chat = ChatFormat::none;
  std::vector<std::string> labels;  // sorted
};

// The structure of a text, told by its first lines alone (a bounded sample, so that a text
// read in blocks is surveyed from its first one), the same way on every run. A chat format is
// taken when its header lines, with the few message lines after each, cover most of the
// sample's lines; a label when it starts a fiftieth of them at least, and three at least.
TextStructure survey_structure(std::string_view text);

// What of each line of a text counts: a chat's messages without their headers, a line's
// text without its label or numbering heading, and without the marks that are no words
// (text_marks.hpp).
class StructureFilter {
 public:
  explicit StructureFilter(TextStructure structure) : structure_(std::move(structure)) {}

  // Appends the text of `line` (without its line break) to `out`.
  void append_text_of(std::string_view line, std::string& out) const;
  // Whether the text of `line` is the whole line, unchanged.
  bool keeps_whole(std::string_view line) const;

 private:
  // The part of `line` that counts, its marks still in it.
  std::string_view counted_part(std::string_view line) const;

  TextStructure structure_;
};

}  // namespace talvenor::words
