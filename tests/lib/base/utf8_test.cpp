/*
 * Tests the UTF-8 helpers: code_point_at decoding each sequence or giving -1 with length 1 at any
 * malformed start, append_utf8 round trips, keep_well_formed_utf8 compacting text in place,
 * count_utf8 tallying sequences and stray bytes up to a limit, and utf8_piece_end splitting
 * without cutting a sequence.
 */
#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace talvenor::base {
namespace {

using namespace std::string_literals;

TEST(Utf8, ReadsEachCodePointOrOneBadByte) {
  struct Case {
    std::string bytes;
    std::int32_t value;
    std::size_t length;
  };
  for (const Case& c : {
           Case{"A", 0x41, 1},
           Case{"\xC3\xA9", 0xE9, 2},              // é
           Case{"\xE4\xB8\xAD", 0x4E2D, 3},        // 中
           Case{"\xF0\x9F\x98\x80", 0x1F600, 4},   // an emoji, beyond the BMP
           Case{"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},  // the last code point
           Case{"\x80", -1, 1},                    // a stray continuation byte
           Case{"\xC0\xAF", -1, 1},                // an overlong form
           Case{"\xE0\x80\xAF", -1, 1},            // an overlong form of three bytes
           Case{"\xED\xA0\x80", -1, 1},            // a surrogate
           Case{"\xF4\x90\x80\x80", -1, 1},        // beyond U+10FFFF
           Case{"\xE4\xB8", -1, 1},                // cut short
           Case{"\xFF", -1, 1},
       }) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const CodePoint read = code_point_at(c.bytes, 0);
    EXPECT_EQ(read.value, c.value);
    EXPECT_EQ(read.length, c.length);
  }
}

// Most values sit on each side of the one-, two-, three- and four-byte boundaries, so every
// encoded length is written and read back.
TEST(Utf8, WritesWhatItReads) {
  for (const char32_t code_point : {U'A', U'\x7F', U'\x80', U'\xE9', U'\x7FF', U'\x800', U'\x4E2D',
                                    U'\xFFFD', U'\x10000', U'\x1F600', U'\x10FFFF'}) {
    SCOPED_TRACE(static_cast<std::uint32_t>(code_point));
    std::string text;
    append_utf8(text, code_point);
    const CodePoint read = code_point_at(text, 0);
    EXPECT_EQ(read.value, static_cast<std::int32_t>(code_point));
    EXPECT_EQ(read.length, text.size());
  }
}

TEST(Utf8, KeepsWellFormedSequencesAndDropsEveryOtherByte) {
  std::string text = "caf\xC3\xA9 \x80\xE4\xB8\xAD\xE4\xB8 ok\xF0\x9F\x98"s;
  // keep_well_formed_utf8 writes into the buffer it reads and returns the new end; erasing from
  // there drops the tail. The stray 0x80, the cut 0xE4 0xB8 before " ok" and the cut emoji at the
  // end are removed.
  text.erase(keep_well_formed_utf8(text.data(), text.data() + text.size(), text.data()) -
             text.data());
  EXPECT_EQ(text, "caf\xC3\xA9 \xE4\xB8\xAD ok");
}

TEST(Utf8, CountsSequencesAndStrayBytes) {
  // Stray bytes in the third case are 0xEF, followed by no continuation bytes, 0x93 and 0x94; in
  // the fourth, the cut 0xE4 0xB8 and the overlong 0xC0 0x80 count two each. With a limit of 1,
  // counting stops at the second stray byte, before é is reached.
  const struct {
    std::string bytes;
    std::size_t enough_stray_bytes;
    std::size_t sequences;
    std::size_t stray_bytes;
  } cases[] = {
      {"plain words", 9, 0, 0},
      {"\xE4\xB8\xAD text \xF0\x9F\x98\x80", 9, 2, 0},
      {"na\xEFve \x93quoted\x94 caf\xC3\xA9", 9, 1, 3},  // cp1252 bytes beside UTF-8
      {"\xE4\xB8 cut and overlong \xC0\x80", 9, 0, 4},
      {"\x93\x94\x95 \xC3\xA9", 1, 0, 2},  // stops at the second stray byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Utf8Census census;
    count_utf8(c.bytes, c.enough_stray_bytes, census);
    EXPECT_EQ(census.multi_byte_sequences, c.sequences);
    EXPECT_EQ(census.stray_bytes, c.stray_bytes);
  }
}

TEST(Utf8, PiecesNeverCutASequence) {
  const std::string text = "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87";  // 中文中文
  // The text is four three-byte sequences; a piece ending inside one would lose bytes to
  // keep_well_formed_utf8 and the joined pieces would differ from the text. ASSERT_GT ends the
  // loop should a piece be empty.
  for (std::size_t wanted = 4; wanted < text.size(); ++wanted) {  // pieces of a sequence or more
    SCOPED_TRACE(wanted);
    std::string cleaned;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = utf8_piece_end(text, start, wanted);
      ASSERT_GT(end, start);
      std::string piece = text.substr(start, end - start);
      piece.erase(keep_well_formed_utf8(piece.data(), piece.data() + piece.size(), piece.data()) -
                  piece.data());
      cleaned += piece;
      start = end;
    }
    EXPECT_EQ(cleaned, text);
  }
}

}  // namespace
}  // namespace talvenor::base
