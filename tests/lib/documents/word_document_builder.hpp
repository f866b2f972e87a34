#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compound_file_builder.hpp"

namespace talvenor::documents::testing {

struct WordPiecePlan {
  std::string bytes;  // as stored: cp1252 bytes when compressed, else UTF-16LE
  bool compressed = false;
};

// A run of the stored text with character properties of its own, in bytes from kTextOffset.
struct WordRunPlan {
  std::uint32_t first_byte = 0;
  std::uint32_t end_byte = 0;
  std::string properties;  // a grpprl
};

struct WordDocumentPlan {
  std::vector<WordPiecePlan> pieces{};
  std::optional<std::uint32_t> main_text_characters{};  // every piece's characters when unset
  std::uint32_t footnote_characters = 0;                // the stories after the main text
  std::uint32_t text_box_characters = 0;
  std::vector<WordRunPlan> runs{};  // on one page of character properties
  std::uint16_t version = 0x00C1;   // nFib
  bool encrypted = false;
};

// The WordDocument stream (FIB at 0, the pieces from kTextOffset on, in order, then the page of
// runs) and the 1Table stream (the CLX at 0: a Pcdt and nothing else; then the index of the
// page of runs) of a Word 97-2003 document.
struct WordStreams {
  std::string word_document;
  std::string table;
};

inline constexpr std::size_t kTextOffset = 1024;
// In the CLX: the character positions start at kPositionsOffset, 4 bytes each; then come the
// piece descriptors, 8 bytes each, the file offset at 2 within each.
inline constexpr std::size_t kPositionsOffset = 5;

WordStreams word_streams(const WordDocumentPlan& plan);

// A Word 6 or 95 document: 8-bit pieces of its code page, its tables in the WordDocument stream.
struct Word6DocumentPlan {
  std::vector<std::string> pieces{};     // stored apart, with other bytes between them
  bool fast_saved = true;                // with a piece table; else the pieces are stored whole
  std::vector<WordRunPlan> runs{};       // on one page; Word 6 modifiers, from kTextOffset
  std::uint16_t language = 0x0409;       // lid
  std::uint16_t identifier = 0xA5DC;     // wIdent
  std::uint16_t version = 0x0065;        // nFib
  unsigned char font_character_set = 0;  // of the one font of its font table
  bool encrypted = false;
};

// The WordDocument stream of a Word 6 or 95 document. When not fast saved, the pieces are
// stored one after the other from kTextOffset.
std::string word6_stream(const Word6DocumentPlan& plan);

// A whole .doc file holding the Word 6 or 95 document of `plan`.
CompoundFileBytes word6_document_bytes(const Word6DocumentPlan& plan);

// A whole .doc file holding `streams`.
CompoundFileBytes word_document_bytes(const WordStreams& streams);

// `utf8` as a UTF-16LE piece stores it.
std::string utf16le(const std::string& utf8);

}  // namespace talvenor::documents::testing
