/*
 * Tests the reader for binary Word documents stored in a compound file. Fixtures made by a word
 * processor check the text as that program shows it. Builder plans check pieces, fields, control
 * characters, surrogates and runs. Damaged copies of one two-piece document check each refusal
 * sentence. Files are written to a TemporaryFolder, read with read_word_binary or read_document,
 * and compared with exact text. The last tests check that storage chains are walked safely and
 * that a stop thrown by the caller's callback passes through unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document_fixture.hpp"
#include "documents/document_error.hpp"
#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"
#include "refusal.hpp"
#include "support/files.hpp"
#include "support/stop_request.hpp"
#include "support/temporary_folder.hpp"
#include "word_document_builder.hpp"

namespace talvenor::documents {
namespace {

using talvenor::testing::read_bytes;
using talvenor::testing::StopRequest;
using talvenor::testing::TemporaryFolder;
using testing::CompoundFileBytes;
using testing::WordDocumentPlan;
using testing::WordPiecePlan;
using testing::WordStreams;

// The words each fixture shows when opened in the word processor that saved it.
TEST(WordBinary, ReadsDocumentsMadeByAWordProcessor) {
  // The mixed_pieces fixture holds this round twice, so its expected text is the round joined to
  // itself.
  const std::string mixed_round =
      "Morning light falls on the quiet harbour.\n孩子们在公园里放风筝。\n"
      "The market opens before the bells ring.\n春天来了，花园里的花都开了。\n"
      "Boats rock gently at their moorings.\n我们喜欢一起读书。\n";
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"paragraphs.doc",
       "The garden wakes early in spring.\n“Quotes”, ‘apostrophes’ and dashes – all … cost "
       "€5.\nTabs and a line\nbreak, then café.\n"},
      {"table.doc", "Fruit\nColour\n\nApple\nRed\n\nBanana\nYellow\n\n"},
      {"hyperlinks.doc", "Read the garden guide or the kitchen notes today.\n"},
      {"page_field.doc",
       "Before the box after the box.\nPage 1\tend\nnext line\nlast\n\nInside the box\n\n\n"},
      {"chinese.doc", "春天来了。\n花园里的花都开了。\n"},
      {"mixed_pieces.doc", mixed_round + mixed_round},
      {"ruby_hidden_deleted.doc",
       "Cities 東京 and 北京 today.\nKept insertedword end.\nShown unhidden visible.\n"},
  };
  // document_fixture gives the path of a file in the test data, which read_word_binary takes
  // directly.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(read_word_binary(document_fixture(c.file)), c.text);
  }
}

TEST(WordBinary, ReadsAWordDocumentWhateverItsNameEndsIn) {
  TemporaryFolder dir;
  // One fixture's bytes are written under several names: capitals, a .docx ending and a non-ASCII
  // name must all read the same, so the format is told from the content.
  const std::string doc = read_bytes(document_fixture("hyperlinks.doc"));
  for (const char* name : {"links.doc", "LINKS.DOC", "links.docx", "链接.doc"}) {
    SCOPED_TRACE(name);
    // read_document is used rather than read_word_binary, so these names also go through the
    // choice of reader.
    EXPECT_EQ(read_document(platform::path_to_utf8(dir.write(name, doc))),
              "Read the garden guide or the kitchen notes today.\n");
  }
}

// UTF-16LE is the form of a piece that is not compressed.
std::string utf16(const std::string& utf8) { return testing::utf16le(utf8); }

// The bool marks a piece as 8-bit; wide pieces hold UTF-16LE.
WordPiecePlan compressed(std::string bytes) { return {std::move(bytes), true}; }
WordPiecePlan wide(const std::string& utf8) { return {utf16(utf8), false}; }

// Builds the WordDocument and table streams from the plan, then packs them into a compound file
// and keeps only its bytes.
std::string doc_bytes(const WordDocumentPlan& plan) {
  return testing::word_document_bytes(testing::word_streams(plan)).bytes;
}

// In the marks case the expected text shows what becomes of each control character: vertical tab,
// form feed and 0x0E become line breaks, each 0x07 gives a line, 0x1E becomes a hyphen, and 0x1F,
// 0x01, 0x08 and 0x02 vanish. In the field case the inner PAGE field lies within the IF's
// instruction, so its result 1 goes with it and only "yes" remains.
TEST(WordBinary, ReadsTheMainTextFromItsPieces) {
  // The two UTF-16 units of one emoji are split apart so that a piece can end between them.
  const std::string high_surrogate = utf16("😀").substr(0, 2);
  const std::string low_surrogate = utf16("😀").substr(2, 2);
  // In the surrogate case the high unit ending the second piece joins the low unit opening the
  // third. The low unit after y and the high one before z have no partner and are dropped.
  const struct {
    const char* what;
    // main_text_characters limits the read: 10 keeps "Main text\r" and drops "foot" and the second
    // piece. With 5 main characters, 5 of notes and 11 of text boxes, the text is characters 0 to
    // 5 and 10 to 21, skipping the note.
    WordDocumentPlan plan;
    std::string text;
  } cases[] = {
      {"8-bit and UTF-16 pieces in turn",
       {.pieces = {compressed("Hello \x93world\x94\r"), wide("春天来了\r"),
                   compressed("caf\xE9 \x80\x39\x8A\r")}},
       "Hello “world”\n春天来了\ncafé €9Š\n"},
      {"fields: instructions left out, results kept, nested too",
       {.pieces = {compressed("See \x13 HYPERLINK \"http://example.com\" \x14the guide\x15, page "
                              "\x13 PAGE \x15 and \x13 IF \x13 PAGE \x14"
                              "1\x15 = 1 \x14yes\x15.\r")}},
       "See the guide, page  and yes.\n"},
      {"marks and breaks between words, objects dropped",
       {.pieces = {wide("a\tb\vc\fd\x07\x07"
                        "e\x1E"
                        "f\x1Fg\x01\x08h\x02i\x0Ej\r")}},
       "a\tb\nc\nd\n\ne-fghi\nj\n"},
      {"a surrogate pair across two pieces, a lone one dropped",
       {{wide("x"),
         {high_surrogate, false},
         {low_surrogate + utf16("y") + low_surrogate, false},
         {high_surrogate + utf16("z"), false}}},
       "x😀yz"},
      {"only the main text: notes and headers after it are not read",
       {.pieces = {compressed("Main text\rfoot"), compressed("note text\r")},
        .main_text_characters = 10},
       "Main text\n"},
      {"the text boxes after the main text, past the notes",
       {.pieces = {compressed("Main\rnote\rIn the box\r")},
        .main_text_characters = 5,
        .footnote_characters = 5,
        .text_box_characters = 11},
       "Main\nIn the box\n"},
      {"ruby: the base of an EQ field kept, its reading left out",
       {.pieces = {wide("\x13 EQ \\* jc2 \\* \"Font:MS Mincho\" \\* hps10 "
                        "\\o\\ad(\\s\\up 9(とうきょう),東京)\x15に\x13"
                        "EQ \\o(\\s\\up 9(a\\,b),"
                        "x\\,y)\x15\r")}},
       "東京にx,y\n"},
      {"other equations and fields without results show nothing",
       {.pieces = {compressed("a\x13 EQ \\f(1,2)\x15"
                              "b\x13 EQ\x15"
                              "c\x13 PAGE \x15"
                              "d\x13 EQ \\o\x15"
                              "e\r")}},
       "abcde\n"},
      {"no pieces", {}, ""},
  };
  // One folder holds made.doc, rewritten for each case.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For the ruby cases only the second argument of \o\ad or \o is kept, with \, read as a plain
    // comma, giving "x,y". The fraction, the bare EQ, the result-less PAGE and an \o without
    // arguments give nothing, leaving "abcde".
    EXPECT_EQ(read_word_binary(dir.write("made.doc", doc_bytes(c.plan))), c.text);
  }
}

// Some writers name the streams in another case; the names mean the same.
TEST(WordBinary, FindsStreamsWhateverTheCaseOfTheirNames) {
  // One set of streams is packed twice, under lower-case and under upper-case names, and must read
  // the same both times.
  const WordStreams streams = testing::word_streams({.pieces = {compressed("Any case\r")}});
  TemporaryFolder dir;
  for (const auto& [word, table] :
       {std::pair{"worddocument", "1table"}, std::pair{"WORDDOCUMENT", "1TABLE"}}) {
    SCOPED_TRACE(word);
    // compound_file_bytes takes the names as given, so the case under test reaches the file's
    // directory.
    const std::string doc =
        testing::compound_file_bytes({{word, streams.word_document}, {table, streams.table}}).bytes;
    EXPECT_EQ(read_word_binary(dir.write("case.doc", doc)), "Any case\n");
  }
}

// Runs of text deleted under tracked changes or hidden are left out; a run's properties say
// so by their own modifiers (sprmCFRMarkDel, sprmCFVanish: 1 on, 0 off, 0x81 the other way from
// the style, which shows its text here).
TEST(WordBinary, LeavesOutDeletedAndHiddenRuns) {
  // These modifiers take two bytes to name and one operand, where Word 6's take one naming byte.
  const std::string deleted("\x00\x08\x01", 3), hidden("\x3C\x08\x01", 3),
      not_hidden("\x3C\x08\x00", 3), hidden_unlike_style("\x3C\x08\x81", 3),
      bold("\x35\x08\x01", 3);
  // "Kept gone shown " (16 bytes, 8-bit), then "末尾消えた残る\r" in UTF-16 from byte 16.
  const WordDocumentPlan plan{
      .pieces = {compressed("Kept gone shown "), wide("末尾消えた残る\r")},
      .runs = {{0, 5, bold},
               {5, 10, deleted},
               {10, 16, not_hidden},
               {16, 20, {}},
               {20, 25, hidden},  // ends inside a UTF-16 character, which it hides too
               {25, 26, hidden_unlike_style},
               {26, 32, {}}}};
  TemporaryFolder dir;
  // Bytes 0 to 16 are 8-bit: bold "Kept " stays, deleted "gone " goes and "shown " stays because
  // it is not hidden. From 16 each character takes two bytes: 16 to 20 is 末尾, and 20 to 24 is 消え,
  // which is hidden. た spans 24 to 26; it begins in the hidden run and is left out, though its
  // second byte lies in the 0x81 run. Bytes 26 to 32 hold 残る and the paragraph mark.
  EXPECT_EQ(read_word_binary(dir.write("runs.doc", doc_bytes(plan))), "Kept shown 末尾残る\n");
}

// Writes value over four bytes from `at`, low byte first. The string must already be at least at +
// 4 bytes long.
void put_32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A document of two pieces with `damage` done to its streams, then to its file.
std::string damaged(const std::function<void(WordStreams&)>& damage_streams,
                    const std::function<void(CompoundFileBytes&)>& damage_file = {}) {
  // The first piece is 8-bit, 12 characters, and the second UTF-16, 13, so the piece table holds
  // positions 0, 12 and 25.
  WordStreams streams =
      testing::word_streams({.pieces = {compressed("First piece\r"), wide("second piece\r")}});
  // Stream damage happens before packing, so the compound file stays sound and only the Word
  // structures are bad. File damage comes after packing and reaches the storage itself.
  if (damage_streams) damage_streams(streams);
  CompoundFileBytes file = testing::word_document_bytes(streams);
  if (damage_file) damage_file(file);
  return file.bytes;
}

// Holds a readable WordDocument and table beside the encryption streams. The expected password
// refusal shows the encryption streams win over the notice.
std::string encrypted_beside_a_notice() {
  const WordStreams notice = testing::word_streams({.pieces = {compressed("Encrypted\r")}});
  return testing::compound_file_bytes({{"WordDocument", notice.word_document},
                                       {"1Table", notice.table},
                                       {"EncryptionInfo", "x"},
                                       {"EncryptedPackage", "y"}})
      .bytes;
}

TEST(WordBinary, RefusesWhatItCannotReadWithAClearReason) {
  using testing::kPositionsOffset;
  // Positions are four bytes each and each descriptor eight, so +8 reaches the second descriptor
  // and +2 a field two bytes into it.
  constexpr std::size_t kFirstDescriptor = kPositionsOffset + 3 * 4;  // after 3 positions
  constexpr std::size_t kPieceTableSize = 0x9A + 8 * 33 + 4;          // lcbClx in the FIB
  // Every failure in the compound file's own structure shares this one sentence.
  const char* const broken_storage = "it is damaged (its storage structure is broken)";
  // In the order case, 3 replaces the third position, 25, putting it below the second, 12.
  // Encryption streams named in capitals must be found like the case-free Word stream names.
  // Workbook, Book and PowerPoint Document streams each get their own sentence, and any other
  // compound file is called not a Word document.
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"a password", doc_bytes({.pieces = {compressed("secret\r")}, .encrypted = true}),
       "it is protected by a password"},
      {"an encrypted DOCX",
       testing::compound_file_bytes({{"EncryptionInfo", "x"}, {"EncryptedPackage", "y"}}).bytes,
       "it is protected by a password"},
      {"an encrypted DOCX named in capitals",
       testing::compound_file_bytes({{"ENCRYPTIONINFO", "x"}, {"ENCRYPTEDPACKAGE", "y"}}).bytes,
       "it is protected by a password"},
      {"an encrypted DOCX with a WordDocument notice beside its package",
       encrypted_beside_a_notice(), "it is protected by a password"},
      {"Word 5", doc_bytes({.pieces = {compressed("old\r")}, .version = 0x0035}),
       "it is in a Word format older than Word 6, which cannot be read"},
      {"another kind of compound file", testing::compound_file_bytes({{"Contents", "x"}}).bytes,
       "it is not a Word document"},
      {"a workbook", testing::compound_file_bytes({{"Workbook", "x"}}).bytes,
       "it is a spreadsheet, not a Word document"},
      {"an older workbook", testing::compound_file_bytes({{"Book", "x"}}).bytes,
       "it is a spreadsheet, not a Word document"},
      {"a presentation", testing::compound_file_bytes({{"PowerPoint Document", "x"}}).bytes,
       "it is a presentation, not a Word document"},
      {"a piece outside its stream",
       damaged([&](WordStreams& s) { put_32(s.table, kFirstDescriptor + 8 + 2, 0x00FFFFFF); }),
       "it is damaged (its piece table points outside its text)"},
      {"more characters than the stream holds",
       damaged([](WordStreams& s) { put_32(s.word_document, 0x22 + 28 + 2 + 12, 0x7FFFFFFF); }),
       "it is damaged (it claims more characters than it holds)"},
      {"character positions out of order",
       damaged([&](WordStreams& s) { put_32(s.table, kPositionsOffset + 8, 3); }),
       "it is damaged (its piece table is broken)"},
      {"a piece table outside its stream",
       damaged([&](WordStreams& s) { put_32(s.word_document, kPieceTableSize, 0x00100000); }),
       "it is damaged (its piece table points outside its stream)"},
      {"a DIFAT chain that loops",
       damaged({},
               [](CompoundFileBytes& f) {
                 // Two header fields and sector 1's next entry are rewritten so that the chain the
                 // header starts loops, as the case name says.
                 put_32(f.bytes, 0x44, 1);
                 put_32(f.bytes, 0x48, 1000);
                 f.set_next_sector(1, 0xFFFFFFFC);
               }),
       broken_storage},
      {"a sector chain past the end",
       damaged({},
               [](CompoundFileBytes& f) {
                 // The third sector of the first stream is pointed at a sector number far past the
                 // file's end.
                 f.set_next_sector(f.first_sector_of_stream[0] + 2, 0x00100000);
               }),
       broken_storage},
      {"a directory entry outside the file",
       damaged({},
               [](CompoundFileBytes& f) {
                 // A field 116 bytes into the second directory entry gets a sector number outside
                 // the file.
                 put_32(f.bytes, f.directory_offset + testing::kDirectoryEntrySize + 116,
                        0x00100000);
               }),
       broken_storage},
      {"a header declaring more sectors than the file holds",
       damaged({},
               [](CompoundFileBytes& f) {
                 put_32(f.bytes, 0x3C, 0);           // the mini FAT starts at sector 0,
                 put_32(f.bytes, 0x40, 0x00E00000);  // and claims 7 GiB of sectors
               }),
       broken_storage},
      {"a file cut short",
       damaged({}, [](CompoundFileBytes& f) { f.bytes.resize(f.bytes.size() / 2); }),
       broken_storage},
  };
  // Each case writes bad.doc afresh in this one folder.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_refusal([](const auto& path) { return read_word_binary(path); },
                   dir.write("bad.doc", c.bytes), c.reason);
  }
}

// Every chain is walked before any stream is read: one that loops or strays into another
// stream's sectors would draw bytes that are not the document's.
TEST(WordBinary, RefusesSectorChainsThatLoopOrCross) {
  // Gives the first sector of a stream. Index 0 is the text's stream and 1 the table's, as the
  // case names below use them.
  const auto first = [](const CompoundFileBytes& f, std::size_t stream) {
    return f.first_sector_of_stream[stream];
  };
  // Each case rewires one next-sector entry. first(f, 0) + 1 is the text chain's second sector,
  // and first(f, 0) - 1 the sector just before it, which these cases treat as the directory's.
  // kEndOfChain at the third sector ends the chain before the stream's length is reached.
  const struct {
    const char* what;
    std::function<void(CompoundFileBytes&)> damage;
  } cases[] = {
      {"a text chain pointing to itself",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 0) + 1, first(f, 0) + 1); }},
      {"a text chain leading back to its start",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 0) + 1, first(f, 0)); }},
      {"the directory's chain pointing to itself",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 0) - 1, first(f, 0) - 1); }},
      {"a text chain running into the table stream's sectors",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 0) + 1, first(f, 1)); }},
      {"a chain running into the allocation table itself",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 1), 0); }},
      {"a chain running into a free sector",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 1), 0xFFFFFFFF); }},
      {"a chain shorter than its stream",
       [&](CompoundFileBytes& f) { f.set_next_sector(first(f, 0) + 2, testing::kEndOfChain); }},
  };
  // One folder holds loop.doc, rewritten for each case.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Every case damages the file after packing, not the streams, so only the storage layer can
      // catch it.
      read_word_binary(dir.write("loop.doc", damaged({}, c.damage)));
      ADD_FAILURE() << "no error";
    } catch (const DocumentError& error) {
      // The whole sentence is compared, file name included, so each kind of loop or crossing must
      // give the single storage refusal.
      EXPECT_STREQ(error.what(),
                   "Could not read loop.doc: it is damaged (its storage structure is broken).");
    }
  }
}

// The small streams a word processor writes live in the mini stream, chained by the mini FAT.
TEST(WordBinary, RefusesAMiniStreamChainThatLoops) {
  // A fixture from a word processor is used because its small streams sit in the mini stream.
  std::string bytes = read_bytes(document_fixture("chinese.doc"));
  // Reads four bytes little-endian: the loop takes the highest byte first and shifts each lower
  // one in after it.
  const auto u32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  // Sector n of the compound file starts (n + 1) sectors in, because the header fills the first
  // sector-sized block. For example, a mini FAT at sector 3 starts at 4 * kSectorSize.
  const std::size_t mini_fat = (std::size_t{u32(0x3C)} + 1) * testing::kSectorSize;
  put_32(bytes, mini_fat, 0);  // mini sector 0 is followed by itself
  TemporaryFolder dir;
  // The exact storage sentence is expected, the same as for chains in the main allocation table.
  try {
    read_word_binary(dir.write("mini.doc", bytes));
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_STREQ(error.what(),
                 "Could not read mini.doc: it is damaged (its storage structure is broken).");
  }
}

TEST(WordBinary, LetsAStopRequestThroughUnchanged) {
  TemporaryFolder dir;
  // A one-mebibyte 8-bit piece followed by a short UTF-16 one makes a read long enough for each
  // stop count below to fire before it ends.
  const auto file = dir.write(
      "long.doc",
      doc_bytes({.pieces = {compressed(std::string(std::size_t{1} << 20, 'w')), wide("end")}}));
  // Stopping at once and after 1, 5 and 16 calls covers both the first callback and ones deep in
  // the read.
  for (int calls_before_stop : {0, 1, 5, 16}) {
    SCOPED_TRACE(calls_before_stop);
    // EXPECT_THROW with StopRequest fails if the reader swallows the stop or turns it into a
    // DocumentError.
    EXPECT_THROW(read_word_binary(file, talvenor::testing::stop_at_call(calls_before_stop)),
                 StopRequest);
  }
}

}  // namespace
}  // namespace talvenor::documents
