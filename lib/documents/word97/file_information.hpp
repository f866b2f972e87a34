#pragma once

#include <cstdint>
#include <string_view>

namespace talvenor::documents {

// What the reader needs from the File Information Block that starts a Word 97-2003
// document's WordDocument stream.
struct WordFileInformation {
  // Word 6 and 95 keep their tables in the WordDocument stream and their text in 8-bit pieces
  // of the document's code page, and name property modifiers by one byte.
  bool word6 = false;
  std::uint16_t language = 0;              // lid: for Word 6 and 95, what chooses the code page
  bool mac_character_set = false;          // Word 6: the text is in the Mac's character set
  std::uint32_t first_text_byte = 0;       // fcMin: where the text starts when it has no pieces
  bool table_in_1table = false;            // the piece table lives in "1Table", else in "0Table"
  std::uint32_t main_text_characters = 0;  // the main document's characters, from CP 0
  // The stories that follow the main text in character positions, in this order.
  std::uint32_t footnote_characters = 0;
  std::uint32_t header_characters = 0;
  std::uint32_t macro_characters = 0;  // Word 6 and 95 only
  std::uint32_t comment_characters = 0;
  std::uint32_t endnote_characters = 0;
  std::uint32_t text_box_characters = 0;  // the main document's text boxes
  std::uint32_t piece_table_offset = 0;   // the CLX, in the table stream
  std::uint32_t piece_table_size = 0;
  std::uint32_t style_sheet_offset = 0;  // the STSH, in the table stream
  std::uint32_t style_sheet_size = 0;
  std::uint32_t character_runs_offset = 0;  // the PlcBteChpx, in the table stream
  std::uint32_t character_runs_size = 0;
  std::uint32_t fonts_offset = 0;  // the SttbfFfn, in the table stream
  std::uint32_t fonts_size = 0;

  // The first character position of the text box story.
  std::uint64_t text_box_start() const {
    return std::uint64_t{main_text_characters} + footnote_characters + header_characters +
           macro_characters + comment_characters + endnote_characters;
  }
};

// The FIB at the start of `stream_start` (the first bytes of the WordDocument stream), of
// Word 97 and later or of Word 6 and 95. Throws DocumentProblem for a document protected by a
// password, one in a Word format older than 6, and a FIB too short or inconsistent to read.
WordFileInformation read_word_file_information(std::string_view stream_start);

}  // namespace talvenor::documents
