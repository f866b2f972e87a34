/*
 * Tests the plain-text reader against known answers. Sample texts in UTF-8 are converted to other
 * encodings with ICU and written to a temporary folder. They are then read back with
 * `read_plain_text` and must equal the original exactly. Other tests cover `decode_text` on byte
 * strings with a named encoding, and the two-pass path in which `choose_encoding` looks over every
 * piece of a `BytesOfFile` before `decode_pieces` decodes it. Error messages, bytes that are
 * dropped, and stop requests passing through are checked as well.
 */
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>
#include <vector>

#include "base/utf8.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/document_error.hpp"
#include "documents/plain/byte_source.hpp"
#include "documents/plain/encoding_choice.hpp"
#include "documents/plain/text_decoding.hpp"
#include "documents/read_document.hpp"
#include "support/files.hpp"
#include "support/stop_request.hpp"
#include "support/temporary_folder.hpp"

namespace talvenor::documents {
namespace {

using testing::StopRequest;
using testing::TemporaryFolder;

// A sample text from tests/data/documents/samples, in UTF-8.
std::string sample_text(const std::string& name) {
  // `TALVENOR_TEST_DATA` is a compile-time path to the test data folder, and each sample name maps
  // to `<name>.txt` in the samples folder.
  return testing::read_bytes(std::filesystem::path(TALVENOR_TEST_DATA) / "documents" / "samples" /
                             (name + ".txt"));
}

// `utf8` in the ICU encoding `encoding`.
std::string encoded(const std::string& utf8, const char* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  // Sized for the widest output: UTF-32 takes up to four bytes for each input byte, so a one-byte
  // "a" needs 4 bytes of a 20-byte buffer. The extra 16 bytes leave room to spare.
  std::string out(utf8.size() * 4 + 16, '\0');
  const int32_t length =
      ucnv_convert(encoding, "UTF-8", out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                   static_cast<int32_t>(utf8.size()), &status);
  // Any failure, including a buffer that proves too small, throws instead of returning garbled
  // bytes.
  if (U_FAILURE(status)) throw std::runtime_error(std::string("cannot encode in ") + encoding);
  // `ucnv_convert` returns the number of bytes it wrote, so the zero padding is cut off here.
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// One round-trip case: a sample, the ICU name to encode it in, and the bytes written in front of
// the encoded text (empty for none).
struct EncodingCase {
  const char* sample;
  const char* encoding;
  std::string byte_order_mark;
};

// Shared by the round-trip test and the pieces test below. Marks that contain NUL bytes are built
// with an explicit length of 4, because `std::string` built from a bare `const char*` stops at the
// first NUL: `"\0\0\xFE\xFF"` would become empty.
const std::vector<EncodingCase> kEncodingCases = {
    {"english", "US-ASCII", ""},
    {"french", "UTF-8", ""},
    {"french", "UTF-8", "\xEF\xBB\xBF"},
    {"chinese_simplified", "UTF-8", "\xEF\xBB\xBF"},
    {"russian", "UTF-16LE", "\xFF\xFE"},
    {"russian", "UTF-16BE", "\xFE\xFF"},
    // U+040A is the bytes 0A 04 in UTF-16LE: cutting after each 0x0A byte would garble it.
    {"serbian", "UTF-16LE", "\xFF\xFE"},
    {"serbian", "UTF-16BE", "\xFE\xFF"},
    {"chinese_simplified", "UTF-32LE", std::string("\xFF\xFE\0\0", 4)},
    {"chinese_simplified", "UTF-32BE", std::string("\0\0\xFE\xFF", 4)},
    {"chinese_simplified", "GB18030", ""},
    {"chinese_traditional", "Big5", ""},
    {"japanese", "Shift_JIS", ""},
    {"japanese", "EUC-JP", ""},
    {"korean", "EUC-KR", ""},
    {"russian", "windows-1251", ""},
    {"russian", "KOI8-R", ""},
    {"russian", "IBM866", ""},
    {"french", "windows-1252", ""},
    {"french", "ISO-8859-1", ""},
    {"greek", "ISO-8859-7", ""},
};

TEST(PlainText, DecodesEachEncodingToExactlyTheOriginal) {
  TemporaryFolder dir;
  for (const EncodingCase& c : kEncodingCases) {
    SCOPED_TRACE(std::string(c.sample) + " in " + c.encoding +
                 (c.byte_order_mark.empty() ? "" : " with a byte-order mark"));
    const std::string original = sample_text(c.sample);
    // The mark goes before the encoded bytes, so the reader must both recognise it and keep it out
    // of the text.
    const auto file = dir.write("sample.txt", c.byte_order_mark + encoded(original, c.encoding));
    EXPECT_EQ(read_plain_text(file), original);
  }
}

// Short texts that a detector alone takes for a legacy code page, or cannot place at all.
TEST(PlainText, ReadsWellFormedUtf8AsUtf8WhateverTheDetectorSays) {
  const char* const texts[] = {
      "We met at the café on the corner.\n",
      "Der Kapitän sprach mit dem Kapitän.\n",
      "Thanks for the lovely evening 😀 see you soon.\n",
      "Party tonight 🎉🎉🎉\n",
      "𝐁𝐨𝐥𝐝 𝐥𝐞𝐭𝐭𝐞𝐫𝐬 𝐟𝐨𝐫 𝐚 𝐭𝐢𝐭𝐥𝐞\n",
      "我们去𠀀看𠀁花。\n",
  };
  TemporaryFolder dir;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read_plain_text(dir.write("short.txt", text)), text);
  }
}

TEST(PlainText, ReadsUtf16WithoutAByteOrderMarkByItsNulBytes) {
  // Only ASCII plus CRLF, so every second byte of the UTF-16 form is NUL. That is the only clue to
  // the encoding, since there is no mark.
  const std::string text = "Plain English words, saved as UTF-16 without a mark.\r\n";
  TemporaryFolder dir;
  for (const char* encoding : {"UTF-16LE", "UTF-16BE"}) {
    SCOPED_TRACE(encoding);
    EXPECT_EQ(read_plain_text(dir.write("unmarked.txt", encoded(text, encoding))), text);
  }
}

// English prose with accented words and typographic punctuation in UTF-8.
std::string utf8_prose() {
  // Repeats the sentence until the text holds at least 2400 bytes, so that two odd bytes are a
  // tiny share of an otherwise valid UTF-8 text.
  std::string prose;
  while (prose.size() < 2400) {
    prose +=
        "The naïve visitor ordered a café au lait — “the usual” — and read a résumé of the "
        "day’s news before the rôle call.\n";
  }
  return prose;
}

// `text` with the first two “ ” quotes in windows-1252 bytes instead of UTF-8.
std::string with_two_legacy_quotes(std::string text) {
  // The UTF-8 form of each curly quote is three bytes, so three bytes are replaced with one byte.
  text.replace(text.find("“"), 3, "\x93");
  text.replace(text.find("”"), 3, "\x94");
  return text;
}

// The text expected back from `with_two_legacy_quotes`: the two single bytes are dropped and
// nothing is put in their place.
std::string without_two_quotes(std::string text) {
  text.erase(text.find("“"), 3);
  text.erase(text.find("”"), 3);
  return text;
}

// Texts that a detector alone misreads, refuses or cannot place: the bytes and the text
// they hold.
TEST(PlainText, ReadsTextsTheDetectorAloneGetsWrong) {
  const std::string chinese = "图书馆很大，我们明天去看书。\n";
  const std::string russian = "Мы пошли в библиотеку, она очень большая.\n";
  const std::string mixed = "我们用 Linux 和 Windows 写程序。\nThe code is on GitHub.\n";
  const std::string japanese = "今日は朝から天気が良かったので、妹と出かけました。\n";
  const std::string korean = "오늘 아침에는 날씨가 아주 좋았습니다.\n";
  // The detector names the ISO 8859 encoding of each script, whose C1 controls these bytes
  // would become.
  const std::string turkish =
      "Pijamalı hasta yağız şoföre çabucak güvendi. “Evet” – dedi… €5\n"
      "Bugün hava çok güzel, değil mi?\n";
  const std::string lithuanian =
      "Įsigykite šį žaidimą. „Taip“ – tarė jis… Ąžuolas, ėriukas.\n"
      "Šiandien labai graži diena.\n";
  // Each case gives the bytes written to the file and the UTF-8 text they must decode to. In the
  // first and the "thirteen accented letters" cases, the stray bytes vanish and the rest is read
  // as UTF-8.
  const std::string prose = utf8_prose();
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"UTF-8 with two windows-1252 quotes", with_two_legacy_quotes(prose),
       without_two_quotes(prose)},
      {"Chinese in UTF-16LE", encoded(chinese, "UTF-16LE"), chinese},
      {"Chinese in UTF-16BE", encoded(chinese, "UTF-16BE"), chinese},
      {"Chinese without ASCII in UTF-16LE", encoded("图书馆很大，我们明天去看书。", "UTF-16LE"),
       "图书馆很大，我们明天去看书。"},
      {"Russian in UTF-16LE", encoded(russian, "UTF-16LE"), russian},
      {"Russian in UTF-16BE", encoded(russian, "UTF-16BE"), russian},
      {"Chinese with English in UTF-16LE", encoded(mixed, "UTF-16LE"), mixed},
      {"Japanese in UTF-16LE", encoded(japanese, "UTF-16LE"), japanese},
      {"Korean in UTF-16BE", encoded(korean, "UTF-16BE"), korean},
      {"Chinese with English in UTF-16BE", encoded(mixed, "UTF-16BE"), mixed},
      {"你好世界 in GBK", encoded("你好世界", "GBK"), "你好世界"},
      {"图书馆很大 in GBK", encoded("图书馆很大", "GBK"), "图书馆很大"},
      {"圖書館很大 in Big5", encoded("圖書館很大", "Big5"), "圖書館很大"},
      {"テスト in Shift_JIS", encoded("テスト", "Shift_JIS"), "テスト"},
      {"テスト in EUC-JP", encoded("テスト", "EUC-JP"), "テスト"},
      {"a Korean sentence in EUC-KR", encoded("안녕하세요, 만나서 반갑습니다.", "EUC-KR"),
       "안녕하세요, 만나서 반갑습니다."},
      {"short Russian in windows-1251", encoded("Привет, мир!", "windows-1251"), "Привет, мир!"},
      {"English UTF-8 with two windows-1252 bytes among thirteen accented letters",
       "\x94Our café serves crème brûlée, piñata cake and a naïve déjà vu façade. It\x92s new.\n",
       "Our café serves crème brûlée, piñata cake and a naïve déjà vu façade. Its new.\n"},
      {"Russian in UTF-32LE", encoded(russian, "UTF-32LE"), russian},
      {"Chinese with English in UTF-32BE", encoded(mixed, "UTF-32BE"), mixed},
      {"도서관 in EUC-KR", encoded("도서관", "EUC-KR"), "도서관"},
      {"Turkish in windows-1254, quotes and a dash among its bytes",
       encoded(turkish, "windows-1254"), turkish},
      {"Lithuanian in windows-1257", encoded(lithuanian, "windows-1257"), lithuanian},
      {"short French in windows-1252", encoded("Un café crème, s’il vous plaît.", "windows-1252"),
       "Un café crème, s’il vous plaît."},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read_plain_text(dir.write("case.txt", c.bytes)), c.text);
  }
}

// (5 << 20) / 2 is 2,621,440 bytes. The leading "a" plus 15-byte repeats of 2-, 3-, 4-, 2-, 3- and
// 1-byte characters put multi-byte characters at shifting offsets.
TEST(PlainText, DecodesPiecesAcrossTheirBoundariesAsOneStream) {
  // Large enough to be read, detected and decoded in several pieces, with characters of
  // two, three and four bytes falling on the piece boundaries.
  std::string original = "a";
  while (original.size() < (std::size_t{5} << 20) / 2) original += "é中𝄞ж字 ";
  TemporaryFolder dir;
  for (const char* encoding : {"UTF-8", "UTF-16LE", "GB18030"}) {
    SCOPED_TRACE(encoding);
    // Only UTF-16LE gets a mark; the other two encodings are written bare and must be detected.
    const std::string bom = std::string(encoding) == "UTF-16LE" ? "\xFF\xFE" : "";
    const auto file = dir.write("large.txt", bom + encoded(original, encoding));
    EXPECT_EQ(read_plain_text(file), original);
  }
}

// A large text is read in two passes of pieces: the encoding chosen over every piece and the
// text decoded piece by piece must be what reading it whole gives, whatever falls on the
// pieces' boundaries.
TEST(PlainText, ReadInPiecesGivesWhatReadingWholeGives) {
  // 3 << 19 is 1,572,864 bytes, so each case is repeated well past a single megabyte.
  TemporaryFolder dir;
  std::vector<std::pair<std::string, std::string>> files;  // what, bytes
  for (const EncodingCase& c : kEncodingCases) {
    std::string original;
    const std::string sample = sample_text(c.sample);
    while (original.size() < (std::size_t{3} << 19)) original += sample + "\n";
    files.emplace_back(std::string(c.sample) + " in " + c.encoding,
                       c.byte_order_mark + encoded(original, c.encoding));
  }
  // The loop stops at 1,048,580 bytes, and the resize keeps 1,048,575 = 1 + 7 × 149,796 + 2. The
  // text therefore ends with the first two bytes of a three-byte character. The two bytes added
  // after it sit at offsets 1,048,575 and 1,048,576, across the 1 MiB mark.
  std::string cut = "x";  // a sequence cut by a stray byte right at the first piece's end
  while (cut.size() < (std::size_t{1} << 20) - 2) cut += "中文 ";
  cut.resize((std::size_t{1} << 20) - 1);
  files.emplace_back("UTF-8 with a stray byte at a boundary", cut + "\xE4\xB8" + cut + " 中文");
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    const auto file = dir.write("large.txt", bytes);
    const BytesOfFile source(file, {});
    // The encoding chosen by reading the file in pieces must match the one chosen from the whole
    // byte string at once.
    const std::string encoding = choose_encoding(source);
    EXPECT_EQ(encoding, choose_encoding(bytes, {}));
    std::string text;
    // Every piece is checked as it arrives. A census with no stray bytes shows that no character
    // was split across the boundary between two pieces.
    decode_pieces(source, encoding, [&text](std::string_view piece) {
      base::Utf8Census census;  // each piece is whole characters
      base::count_utf8(piece, 0, census);
      EXPECT_EQ(census.stray_bytes, 0u);
      text += piece;
    });
    EXPECT_EQ(text, read_plain_text(file));
  }
}

TEST(PlainText, KeepsLineEndsAsTheyAre) {
  TemporaryFolder dir;
  const std::string text = "first line\r\nsecond line\r\n\r\nlast line without an end";
  EXPECT_EQ(read_plain_text(dir.write("lines.txt", text)), text);
}

// `decode_text` is given the encoding outright, so these cases check only that bad sequences are
// dropped without replacement characters.
TEST(PlainText, DropsWhatDoesNotDecode) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* encoding;
    std::string text;
  };
  // The UTF-16 bytes are written as separate literals, because a hex escape keeps consuming hex
  // digits: `"\xFEa"` or `"\xD8b"` would each parse as one escape. The explicit length of 8 keeps
  // the NUL bytes.
  const std::vector<Case> cases = {
      {"stray and overlong UTF-8", "caf\xC3\xA9 \xFF\xC0\x80ok\x80", "UTF-8", "café ok"},
      {"UTF-8 surrogates", "a\xED\xA0\x80z", "UTF-8", "az"},
      {"cut-off UTF-8 at the end", "end\xE2\x82", "UTF-8", "end"},
      {"a lone UTF-16 surrogate",
       std::string("\xFF\xFE"
                   "a\0\0\xD8"
                   "b\0",
                   8),
       "UTF-16", "ab"},
      {"bytes GB18030 lacks", "\xD6\xD0\xFF\xCE\xC4", "GB18030", "中文"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_text(c.bytes, c.encoding, {}), c.text);
  }
}

TEST(PlainText, KeepsNulCharacters) {
  TemporaryFolder dir;
  // The explicit length of 13 keeps the embedded NUL, which a `const char*` constructor would
  // treat as the end.
  const std::string text("one\0two\nthree", 13);
  EXPECT_EQ(read_plain_text(dir.write("with_nul_characters.txt", text)), text);
}

TEST(PlainText, DecodesTheEncodingsIcuLacksFromOwnTables) {
  EXPECT_EQ(decode_text("\xAAi \xFE \xA4", "ISO-8859-16", {}), "Și ț €");
  EXPECT_EQ(decode_text("Vi\xAEt Nam \x02", "VISCII", {}), "Việt Nam Ẳ");
}

TEST(PlainText, FailsOnAnEncodingNoDecoderKnows) {
  // An unknown encoding name is reported as a `DocumentProblem`; nothing is silently dropped or
  // guessed.
  EXPECT_THROW(decode_text("abc", "X-NO-SUCH-ENCODING", {}), DocumentProblem);
}

TEST(PlainText, NamesTheFileAndTheReasonWhenItCannotBeRead) {
  TemporaryFolder dir;
  // A folder whose name ends in .txt, so it reaches the text reader and fails there.
  std::filesystem::create_directory(dir.path() / "folder.txt");
  std::string random_bytes;
  // A fixed seed makes the noise the same on every run. Each byte is taken from bits 16–23 of the
  // state, and generation stops at 1000 bytes.
  for (unsigned x = 1; random_bytes.size() < 1000;) {
    x = x * 1103515245u + 12345u;
    random_bytes += static_cast<char>(x >> 16);
  }
  const struct {
    std::filesystem::path path;
    const char* message;
  } cases[] = {
      {dir.write("empty.txt", ""), "Could not read empty.txt: it is empty."},
      {dir.write("noise.txt", random_bytes),
       "Could not read noise.txt: its character encoding could not be recognised."},
      {dir.path() / "missing.txt", "Could not read missing.txt: it does not exist."},
      {dir.path() / "folder.txt", "Could not read folder.txt: it is a folder, not a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      read_plain_text(c.path);
      ADD_FAILURE() << "no error";
    } catch (const DocumentError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.path(), c.path);
    }
  }
}

TEST(PlainText, LetsAStopRequestThroughUnchanged) {
  TemporaryFolder dir;
  // 3 MiB of one letter, so reading it involves several calls at which a stop can arrive.
  const auto file = dir.write("long.txt", std::string(std::size_t{3} << 20, 'x'));
  for (int calls_before_stop : {0, 1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(calls_before_stop);
    // For each count from 0 to 6, the stop must come out as the `StopRequest` itself, not wrapped
    // in a `DocumentError`.
    EXPECT_THROW(read_plain_text(file, testing::stop_at_call(calls_before_stop)), StopRequest);
  }
}

}  // namespace
}  // namespace talvenor::documents
