/*
 * Builds Word 6 binary documents from plans, writes them to a temporary folder and checks the text
 * that read_word_binary and read_document give back. It also checks the runs they leave out and
 * the refusals for passwords and damaged tables. Each reading case goes through both entry points,
 * so the two must agree on the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "documents/read_document.hpp"
#include "refusal.hpp"
#include "support/temporary_folder.hpp"
#include "word_document_builder.hpp"

namespace talvenor::documents {
namespace {

using talvenor::testing::TemporaryFolder;
using testing::Word6DocumentPlan;

// Only the file's bytes are needed here; the builder's other results are dropped.
std::string word6_bytes(const Word6DocumentPlan& plan) {
  return testing::word6_document_bytes(plan).bytes;
}

// Each plan picks the code page through its language, a font's character set, or neither for the
// default. The fast-saved plan keeps fields, whose instructions drop out while their results stay.
// Because of that, a PAGE field with no result leaves nothing between "page " and the full stop.
TEST(Word6Binary, ReadsTheTextInTheDocumentsCodePage) {
  const struct {
    const char* what;
    Word6DocumentPlan plan;
    std::string text;
  } cases[] = {
      {"saved whole, in cp1252",
       {.pieces = {"Caf\xE9 \x93quotes\x94 \x80\x35\r", "next\r"}, .fast_saved = false},
       "Café “quotes” €5\nnext\n"},
      {"fast saved: the pieces in the order of the piece table, fields' results kept",
       {.pieces = {"See \x13 HYPERLINK \"x\" \x14the guide\x15", ", page \x13 PAGE \x15.\r"}},
       "See the guide, page .\n"},
      {"Chinese (PRC): GBK",
       {.pieces = {"\xB4\xBA\xCC\xEC\xC0\xB4\xC1\xCB\r"}, .language = 0x0804},
       "春天来了\n"},
      {"Chinese (Taiwan): Big5", {.pieces = {"\xAA\xE1\xB6\xE9\r"}, .language = 0x0404}, "花園\n"},
      {"a Chinese font in an English document: GBK",
       {.pieces = {"\xB4\xBA\xCC\xEC\r"}, .font_character_set = 134},
       "春天\n"},
      {"Russian: cp1251",
       {.pieces = {"\xCF\xF0\xE8\xE2\xE5\xF2\r"}, .language = 0x0419},
       "Привет\n"},
      {"Word 95 under the identifier Word 97 also uses",
       {.pieces = {"Ninety-five\r"}, .identifier = 0xA5EC, .version = 0x0068},
       "Ninety-five\n"},
      {"a Far East edition's identifier",
       {.pieces = {"\xB4\xBA\xCC\xEC\r"}, .language = 0x0804, .identifier = 0xA699},
       "春天\n"},
  };
  // One folder holds old.doc, rewritten for each read.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read_word_binary(dir.write("old.doc", word6_bytes(c.plan))), c.text);
    // read_document takes a string path, hence .string(). The file is written again under the same
    // name before this second read.
    EXPECT_EQ(read_document(dir.write("old.doc", word6_bytes(c.plan)).string()), c.text);
  }
}

// Word 6 names its property modifiers by one byte: sprmCFRMarkDel is 65, sprmCFVanish 92;
// the runs before them carry modifiers of fixed and of counted size.
TEST(Word6Binary, LeavesOutDeletedAndHiddenRuns) {
  // In the plan below, run 5 to 10 first carries a counted modifier whose count byte 2 covers two
  // operand bytes. The reader must skip both to reach the deletion modifier. So "gone " is
  // dropped, "shown " stays with vanish set to 0, and "hidden " goes.
  const std::string bold("\x55\x01", 2), counted("\x44\x02\xAA\xBB", 4), deleted("\x41\x01", 2),
      hidden("\x5C\x01", 2), shown("\x5C\x00", 2);
  const Word6DocumentPlan plan{.pieces = {"Kept gone shown hidden end\r"},
                               .fast_saved = false,
                               .runs = {{0, 5, bold},
                                        {5, 10, counted + deleted},
                                        {10, 16, bold + shown},
                                        {16, 23, hidden},
                                        {23, 27, {}}}};
  TemporaryFolder dir;
  // Only read_word_binary is checked here; the runs decide which words remain.
  EXPECT_EQ(read_word_binary(dir.write("runs.doc", word6_bytes(plan))), "Kept shown end\n");
}

TEST(Word6Binary, RefusesWhatItCannotReadWithAClearReason) {
  // Only the WordDocument stream is built here, so one byte can be changed before it is packed
  // into a compound file.
  std::string outside = testing::word6_stream({.pieces = {"text\r"}});
  outside[0x58 + 8 * 33 + 6] = '\x7F';  // the piece table's size
  // The second stream is saved whole (not fast saved), so the claimed character count is the value
  // under test.
  std::string too_long = testing::word6_stream({.pieces = {"text\r"}, .fast_saved = false});
  too_long[0x36] = '\x7F';  // ccpText
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"a password", word6_bytes({.pieces = {"secret\r"}, .encrypted = true}),
       "it is protected by a password"},
      {"a piece table outside its stream",
       testing::compound_file_bytes({{"WordDocument", outside}}).bytes,
       "it is damaged (its piece table points outside its stream)"},
      {"more characters than the stream holds",
       testing::compound_file_bytes({{"WordDocument", too_long}}).bytes,
       "it is damaged (it claims more characters than it holds)"},
  };
  // Each case writes bad.doc over the previous one.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambda lets expect_refusal pass its path straight to read_word_binary.
    expect_refusal([](const auto& path) { return read_word_binary(path); },
                   dir.write("bad.doc", c.bytes), c.reason);
  }
}

}  // namespace
}  // namespace talvenor::documents
