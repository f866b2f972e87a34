#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace talvenor::documents {

// A run of a document's characters stored together in the WordDocument stream.
struct WordPiece {
  std::uint64_t byte_offset = 0;  // in the WordDocument stream
  std::uint32_t characters = 0;
  bool compressed = false;  // one byte a character (cp1252), else two (UTF-16LE)
};

// Character positions [first, end): a story of the document, such as its main text.
struct CharacterRange {
  std::uint64_t first = 0;
  std::uint64_t end = 0;
};

// The pieces of the characters in `story` in document order, read from the piece table (CLX)
// `clx`; in a Word 6 or 95 document (`word6`) every piece is 8-bit and its offset is plain.
// Throws DocumentProblem for a broken table, a piece that reaches past the end of a
// WordDocument stream of `stream_size` bytes, and a story claiming more characters than such
// a stream can hold.
std::vector<WordPiece> read_word_piece_table(std::string_view clx, CharacterRange story,
                                             std::uint64_t stream_size, bool word6 = false);

// The one 8-bit piece of `story` in a Word 6 or 95 document saved whole, without a piece
// table: its characters are stored in order from `first_byte`. Throws DocumentProblem as
// read_word_piece_table does.
std::vector<WordPiece> contiguous_word_pieces(CharacterRange story, std::uint64_t first_byte,
                                              std::uint64_t stream_size);

}  // namespace talvenor::documents
