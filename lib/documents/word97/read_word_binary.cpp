#include <algorithm>
#include <memory>
#include <string>

#include "documents/common/code_pages.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/read_document.hpp"
#include "documents/word97/compound_file.hpp"
#include "documents/word97/file_information.hpp"
#include "documents/word97/hidden_styles.hpp"
#include "documents/word97/piece_table.hpp"
#include "documents/word97/text_builder.hpp"
#include "documents/word97/unshown_text.hpp"
#include "documents/word97/word6_code_page.hpp"

namespace talvenor::documents {
namespace {

// Enough for the FIB of every Word version from 97 on.
constexpr std::size_t kFibBytes = 4096;
constexpr std::size_t kChunkCharacters = std::size_t{1} << 16;

std::string read_stream_range(const CompoundStream& stream, std::uint64_t offset,
                              std::uint64_t size, const char* broken) {
  if (offset > stream.size() || size > stream.size() - offset) throw DocumentProblem(broken);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  stream.read(offset, bytes.data(), bytes.size());
  return bytes;
}

CompoundStream word_document_stream(const CompoundFile& file) {
  // An encrypted DOCX is a compound file too, holding the package encrypted, and some hold a
  // WordDocument stream beside it that is no more than a notice.
  if (file.stream("EncryptedPackage")) throw DocumentProblem("it is protected by a password");
  std::optional<CompoundStream> stream = file.stream("WordDocument");
  if (stream) return std::move(*stream);
  if (file.stream("Workbook") || file.stream("Book")) {
    throw DocumentProblem("it is a spreadsheet, not a Word document");
  }
  if (file.stream("PowerPoint Document")) {
    throw DocumentProblem("it is a presentation, not a Word document");
  }
  throw DocumentProblem("it is not a Word document");
}

// Where the text of a document's pieces goes, and how: 8-bit pieces are in cp1252 unless a
// decoder for the document's code page is given.
struct TextSink {
  TextSink(const TextPieces& take, std::unique_ptr<CodePageDecoder> decoder)
      : builder(take), decoder(std::move(decoder)) {}

  WordTextBuilder builder;
  std::unique_ptr<CodePageDecoder> decoder;
  std::string chunk;
  std::u16string units;

  void add_8_bit(std::string_view bytes) {
    if (!decoder) return builder.add_compressed(bytes);
    decoder->decode(bytes, units);
    builder.add_units(units);
  }
};

void add_piece(const CompoundStream& stream, const WordPiece& piece, const UnshownText& unshown,
               TextSink& sink, const base::Interruption& interruption_point) {
  const std::size_t width = piece.compressed ? 1 : 2;
  std::string& chunk = sink.chunk;
  unshown.for_each_shown_stretch(piece, [&](std::uint64_t first, std::uint64_t count) {
    for (std::uint64_t done = 0; done < count;) {
      interruption_point();
      const auto characters =
          static_cast<std::size_t>(std::min<std::uint64_t>(kChunkCharacters, count - done));
      chunk.resize(characters * width);
      stream.read(piece.byte_offset + (first + done) * width, chunk.data(), chunk.size());
      if (piece.compressed) {
        sink.add_8_bit(chunk);
      } else {
        sink.builder.add_utf16(chunk);
      }
      done += characters;
    }
  });
}

UnshownText unshown_text(const CompoundStream& word, const CompoundStream& table,
                         const WordFileInformation& information,
                         const base::Interruption& interruption_point) {
  const std::string style_sheet =
      read_stream_range(table, information.style_sheet_offset, information.style_sheet_size,
                        "it is damaged (its style sheet points outside its stream)");
  const std::string runs_index =
      read_stream_range(table, information.character_runs_offset, information.character_runs_size,
                        "it is damaged (its character properties point outside their stream)");
  return UnshownText(word, runs_index, hidden_character_styles(style_sheet), information.word6,
                     interruption_point);
}

// A Word 6 or 95 document saved whole keeps its text in one stretch and has no piece table.
std::vector<WordPiece> story_pieces(std::string_view clx, CharacterRange story,
                                    const WordFileInformation& information,
                                    std::uint64_t stream_size) {
  if (information.word6 && information.piece_table_size == 0) {
    return contiguous_word_pieces(story, information.first_text_byte, stream_size);
  }
  return read_word_piece_table(clx, story, stream_size, information.word6);
}

// The decoder of a Word 6 or 95 document's code page, or none for cp1252. Its font table
// only helps to tell the code page: one that points outside the stream is passed over.
std::unique_ptr<CodePageDecoder> code_page_decoder(const CompoundStream& word,
                                                   const WordFileInformation& information) {
  if (!information.word6) return nullptr;
  std::string fonts;
  if (information.fonts_offset <= word.size() &&
      information.fonts_size <= word.size() - information.fonts_offset) {
    fonts = read_stream_range(word, information.fonts_offset, information.fonts_size, "");
  }
  const std::string code_page =
      word6_code_page(information.language, information.mac_character_set, fonts);
  if (code_page.empty()) return nullptr;
  return std::make_unique<CodePageDecoder>(code_page);
}

// Word 6 and 95 keep their tables in the WordDocument stream itself.
std::optional<CompoundStream> table_stream(const CompoundFile& file,
                                           const WordFileInformation& information) {
  if (information.word6) return std::nullopt;
  std::optional<CompoundStream> table =
      file.stream(information.table_in_1table ? "1Table" : "0Table");
  if (!table) throw DocumentProblem("it is damaged (its piece table is missing)");
  return table;
}

// The stories read, in order: the main text, then its text boxes (whose place in the main
// text is only an anchor).
std::vector<CharacterRange> stories_read(const WordFileInformation& information) {
  const std::uint64_t text_box_start = information.text_box_start();
  return {{0, information.main_text_characters},
          {text_box_start, text_box_start + information.text_box_characters}};
}

void word_binary_text(const std::filesystem::path& path, const TextPieces& take,
                      const base::Interruption& interruption_point) {
  const CompoundFile file(path);
  const CompoundStream word = word_document_stream(file);
  const std::string fib = read_stream_range(
      word, 0, std::min<std::uint64_t>(kFibBytes, word.size()), "it is not a Word document");
  const WordFileInformation information = read_word_file_information(fib);
  const std::optional<CompoundStream> own_table = table_stream(file, information);
  const CompoundStream& table = own_table ? *own_table : word;
  const std::string clx =
      read_stream_range(table, information.piece_table_offset, information.piece_table_size,
                        "it is damaged (its piece table points outside its stream)");
  const UnshownText unshown = unshown_text(word, table, information, interruption_point);
  std::vector<WordPiece> pieces;
  for (const CharacterRange& story : stories_read(information)) {
    const std::vector<WordPiece> more = story_pieces(clx, story, information, word.size());
    pieces.insert(pieces.end(), more.begin(), more.end());
  }

  TextSink sink(take, code_page_decoder(word, information));
  for (const WordPiece& piece : pieces) add_piece(word, piece, unshown, sink, interruption_point);
  sink.builder.finish();
}

}  // namespace

void read_word_binary(const std::filesystem::path& path, const TextPieces& take,
                      const base::Interruption& interruption_point) {
  naming_the_document(path, [&] { word_binary_text(path, take, interruption_point); });
}

std::string read_word_binary(const std::filesystem::path& path,
                             const base::Interruption& interruption_point) {
  return gathered_text(
      [&](const TextPieces& take) { read_word_binary(path, take, interruption_point); });
}

}  // namespace talvenor::documents
