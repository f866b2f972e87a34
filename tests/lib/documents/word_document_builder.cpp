/*
 * Builds test .doc bytes. word_streams lays out a Word 97-2003 WordDocument stream and its 1Table
 * stream from a WordDocumentPlan, and word6_stream lays out a single Word 6/95 stream from a
 * Word6DocumentPlan. Both put the text pieces from kTextOffset first, then append a
 * 512-byte-aligned page of character runs when runs are given. Only at the end do they patch the
 * header at the start of the stream, using the offsets and sizes learned while appending. The
 * *_document_bytes functions wrap the streams in a compound file, and utf16le uses ICU to make
 * UTF-16LE pieces.
 */
#include "word_document_builder.hpp"

#include <unicode/ucnv.h>

#include <stdexcept>
#include <utility>

namespace talvenor::documents::testing {
namespace {

constexpr std::uint16_t kShortCount = 14;  // csw
constexpr std::uint16_t kLongCount = 22;   // cslw
constexpr std::uint16_t kPairCount = 93;   // cbRgFcLcb of Word 97
// Ored into a piece descriptor's offset for 8-bit pieces, whose offset is then stored doubled.
constexpr std::uint32_t kCompressed = 0x40000000;

// Overwrites bytes already present and never grows the string, so the caller must have sized it to
// reach at + 1 (at + 3 for put_32).
void put_16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void put_32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::string little_endian_32(std::uint32_t value) {
  std::string bytes(4, '\0');
  put_32(bytes, 0, value);
  return bytes;
}

// Compressed pieces hold one byte per character and UTF-16LE pieces two, so 10 stored bytes are 10
// or 5 characters.
std::uint32_t characters_of(const WordPiecePlan& piece) {
  return static_cast<std::uint32_t>(piece.compressed ? piece.bytes.size() : piece.bytes.size() / 2);
}

// A ChpxFkp holding `runs`, each with its properties.
std::string character_runs_page(const std::vector<WordRunPlan>& runs) {
  // The page is 512 bytes. The first count+1 four-byte entries are run boundaries as stream
  // offsets, and the next count bytes give each run's property offset in 2-byte units. Property
  // blocks grow down from 510, and byte 511 holds the count.
  std::string page(512, '\0');
  const std::size_t count = runs.size();
  std::size_t properties_at = 510;
  for (std::size_t i = 0; i < count; ++i) {
    // Only each run's start is written, and the next run's start ends it, so runs must be
    // contiguous; the last one ends at its end_byte below.
    put_32(page, 4 * i, kTextOffset + runs[i].first_byte);
    const std::string& properties = runs[i].properties;
    // Each block is a size byte then the properties, placed below the previous block and rounded
    // down to even so that half its offset fits in a byte. From 510 with 3 bytes, 506 is stored as
    // 253; then 2 bytes give 503, which rounds to 502.
    properties_at = (properties_at - properties.size() - 1) & ~std::size_t{1};
    page[properties_at] = static_cast<char>(properties.size());
    page.replace(properties_at + 1, properties.size(), properties);
    page[4 * (count + 1) + i] = static_cast<char>(properties_at / 2);
  }
  // The closing boundary; with no runs it is kTextOffset itself.
  put_32(page, 4 * count, kTextOffset + (count ? runs.back().end_byte : 0));
  page[511] = static_cast<char>(count);
  return page;
}

}  // namespace

WordStreams word_streams(const WordDocumentPlan& plan) {
  WordStreams streams;
  std::string& word = streams.word_document;
  // Zeros up to kTextOffset reserve the header, which is filled in once everything after it is
  // laid out.
  word.assign(kTextOffset, '\0');
  // The positions start at 0 and gain one running total per piece, so n pieces give n+1 positions
  // followed by n descriptors.
  std::string positions = little_endian_32(0);
  std::string descriptors;
  std::uint32_t characters = 0;
  for (const WordPiecePlan& piece : plan.pieces) {
    const auto offset = static_cast<std::uint32_t>(word.size());
    word += piece.bytes;
    characters += characters_of(piece);
    positions += little_endian_32(characters);
    std::string descriptor(8, '\0');
    // The file offset sits at byte 2 of the descriptor. UTF-16LE pieces store the byte offset;
    // compressed ones store it doubled with kCompressed, so a piece at 1024 gives 2048 |
    // kCompressed.
    put_32(descriptor, 2, piece.compressed ? (offset * 2) | kCompressed : offset);
    descriptors += descriptor;
  }
  const std::string plc = positions + descriptors;
  // The CLX holds one tag byte, the 4-byte PLC size and then the PLC, which is why the positions
  // begin at kPositionsOffset.
  streams.table = "\x02" + little_endian_32(static_cast<std::uint32_t>(plc.size())) + plc;
  // This is taken before the runs index is appended, so it is both the CLX size and the 1Table
  // offset of that index.
  const auto clx_size = static_cast<std::uint32_t>(streams.table.size());
  std::uint32_t runs_index_size = 0;
  if (!plan.runs.empty()) {  // runs must follow each other, as Word stores them
    // The page is addressed by number, so the stream is padded to a 512-byte boundary: 1100 bytes
    // become 1536, which is page 3.
    word.resize((word.size() + 511) / 512 * 512, '\0');
    const auto page = static_cast<std::uint32_t>(word.size() / 512);
    word += character_runs_page(plan.runs);
    // The runs index holds the span of the runs as two stream offsets, followed by the page
    // number, 12 bytes in all.
    streams.table += little_endian_32(kTextOffset + plan.runs.front().first_byte) +
                     little_endian_32(kTextOffset + plan.runs.back().end_byte) +
                     little_endian_32(page);
    runs_index_size = 12;
  }

  put_16(word, 0, 0xA5EC);
  put_16(word, 2, plan.version);
  put_16(word, 0x0A, static_cast<std::uint16_t>(0x0200 | (plan.encrypted ? 0x0100 : 0)));
  // From byte 32 come a count and kShortCount 16-bit values, then a count and kLongCount 32-bit
  // values, then kPairCount offset/size pairs; each field below is found by its index in these
  // arrays.
  std::size_t at = 32;
  put_16(word, at, kShortCount);
  at += 2 + 2 * kShortCount;
  put_16(word, at, kLongCount);
  // Indexes 3, 4 and 9 of the 32-bit array hold character counts; the main text defaults to the
  // sum over all pieces.
  put_32(word, at + 2 + 4 * 3, plan.main_text_characters.value_or(characters));
  put_32(word, at + 2 + 4 * 4, plan.footnote_characters);
  put_32(word, at + 2 + 4 * 9, plan.text_box_characters);
  at += 2 + 4 * kLongCount;
  put_16(word, at, kPairCount);
  // Pair 12 points at the runs index right after the CLX; its size stays 0 when there are no runs.
  put_32(word, at + 2 + 8 * 12, clx_size);  // fcPlcfBteChpx
  put_32(word, at + 2 + 8 * 12 + 4, runs_index_size);
  // Pair 33 points at the CLX at 1Table offset 0.
  put_32(word, at + 2 + 8 * 33, 0);  // fcClx
  put_32(word, at + 2 + 8 * 33 + 4, clx_size);
  return streams;
}

namespace {

// Appends the piece table of `pieces`, stored at `offsets`, and says where it lies.
std::pair<std::uint32_t, std::uint32_t> append_word6_piece_table(
    std::string& word, const std::vector<std::string>& pieces,
    const std::vector<std::uint32_t>& offsets) {
  // Word 6 pieces are 8-bit, so positions count one character per byte, and descriptors hold the
  // plain byte offsets with no compressed flag.
  std::string positions = little_endian_32(0);
  std::string descriptors;
  std::uint32_t characters = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    characters += static_cast<std::uint32_t>(pieces[i].size());
    positions += little_endian_32(characters);
    std::string descriptor(8, '\0');
    put_32(descriptor, 2, offsets[i]);
    descriptors += descriptor;
  }
  const std::string plc = positions + descriptors;
  // at is taken before the leading block, so the returned offset and size cover both the block and
  // the Pcdt.
  const auto at = static_cast<std::uint32_t>(word.size());
  // A block of property modifiers first, as fast saves write it.
  word += std::string("\x01\x02\x00\x41\x01", 5);
  word += "\x02" + little_endian_32(static_cast<std::uint32_t>(plc.size())) + plc;
  return {at, static_cast<std::uint32_t>(word.size()) - at};
}

}  // namespace

std::string word6_stream(const Word6DocumentPlan& plan) {
  // Word 6/95 keep everything in this one stream: text from kTextOffset, then the piece table when
  // fast saved, the font table, and the runs page with its index.
  std::string word(kTextOffset, '\0');
  std::vector<std::uint32_t> offsets;
  std::uint32_t characters = 0;
  for (const std::string& piece : plan.pieces) {
    offsets.push_back(static_cast<std::uint32_t>(word.size()));
    word += piece;
    characters += static_cast<std::uint32_t>(piece.size());
    // The filler after each piece means only the piece table's offsets can locate the text;
    // without a fast save the pieces lie back to back.
    if (plan.fast_saved) word += "old text";  // what a fast save left behind
  }
  std::pair<std::uint32_t, std::uint32_t> clx{0, 0};
  if (plan.fast_saved) clx = append_word6_piece_table(word, plan.pieces, offsets);
  const auto fonts_at = static_cast<std::uint32_t>(word.size());
  std::string font = "\x0B\x26\x90\x01" +
                     std::string(1, static_cast<char>(plan.font_character_set)) +
                     std::string("\x00Font\x00", 6);
  // The first byte becomes the entry's length minus one: 4 + 1 + 6 = 11 bytes gives 10, replacing
  // whatever the literal starts with.
  font[0] = static_cast<char>(font.size() - 1);
  std::string fonts(2, '\0');
  fonts += font;
  // The table starts with its own total size, 2 + 11 = 13 here.
  put_16(fonts, 0, static_cast<std::uint16_t>(fonts.size()));
  word += fonts;
  std::uint32_t runs_at = 0;
  std::uint32_t runs_size = 0;
  if (!plan.runs.empty()) {
    word.resize((word.size() + 511) / 512 * 512, '\0');
    const auto page = static_cast<std::uint16_t>(word.size() / 512);
    word += character_runs_page(plan.runs);
    runs_at = static_cast<std::uint32_t>(word.size());
    // This index is 10 bytes, with a 2-byte page number, and lives in WordDocument after the page
    // rather than in a table stream.
    word += little_endian_32(kTextOffset + plan.runs.front().first_byte) +
            little_endian_32(kTextOffset + plan.runs.back().end_byte) + std::string(2, '\0');
    put_16(word, word.size() - 2, page);
    runs_size = 10;
  }

  put_16(word, 0, plan.identifier);
  put_16(word, 2, plan.version);
  put_16(word, 0x06, plan.language);
  put_16(
      word, 0x0A,
      static_cast<std::uint16_t>((plan.fast_saved ? 0x0004 : 0) | (plan.encrypted ? 0x0100 : 0)));
  // Here fields sit at fixed offsets. Pairs start at 0x58, 8 bytes each: pair 12 is the runs
  // index, 15 the font table and 33 the piece table, which stays 0,0 when not fast saved.
  put_32(word, 0x18, kTextOffset);  // fcMin
  put_32(word, 0x34, characters);   // ccpText
  put_32(word, 0x58 + 8 * 12, runs_at);
  put_32(word, 0x58 + 8 * 12 + 4, runs_size);
  put_32(word, 0x58 + 8 * 15, fonts_at);
  put_32(word, 0x58 + 8 * 15 + 4, static_cast<std::uint32_t>(fonts.size()));
  put_32(word, 0x58 + 8 * 33, clx.first);
  put_32(word, 0x58 + 8 * 33 + 4, clx.second);
  return word;
}

CompoundFileBytes word6_document_bytes(const Word6DocumentPlan& plan) {
  return compound_file_bytes({{"WordDocument", word6_stream(plan)}});
}

CompoundFileBytes word_document_bytes(const WordStreams& streams) {
  return compound_file_bytes({{"WordDocument", streams.word_document}, {"1Table", streams.table}});
}

std::string utf16le(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  // Four bytes per input byte plus four is enough room; the length ICU returns trims the string
  // afterwards.
  std::string out(utf8.size() * 4 + 4, '\0');
  const int32_t length =
      ucnv_convert("UTF-16LE", "UTF-8", out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                   static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("cannot encode in UTF-16LE");
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace talvenor::documents::testing
