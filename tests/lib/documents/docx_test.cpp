/*
 * Tests the DOCX reader end to end and some of its parts directly. Most tests build a package in
 * memory, write it to a TemporaryFolder and compare read_docx's text, or the exact message of the
 * DocumentError it throws, with what is expected. Helpers here rewrite fields of an entry's local
 * or central zip header so that the two disagree or lie. The budget tests drive DocxTextCollector
 * through XmlStreamParser, or ZipPartReader, with smaller limits than the real ones, and the last
 * test checks that a stop request escapes as itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/document_error.hpp"
#include "documents/docx/docx_budget.hpp"
#include "documents/docx/docx_text_collector.hpp"
#include "documents/docx/xml_stream_parser.hpp"
#include "documents/docx/zip_archive.hpp"
#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"
#include "support/docx_bomb.hpp"
#include "support/files.hpp"
#include "support/stop_request.hpp"
#include "support/temporary_folder.hpp"
#include "support/zip_builder.hpp"

namespace talvenor::documents {
namespace {

using testing::document_xml;
using testing::docx_bytes;
using testing::paragraph;
using testing::StopRequest;
using testing::TemporaryFolder;
using testing::ZipEntry;

TEST(Docx, ReadsDocumentsMadeByAWordProcessor) {
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"two_paragraphs.docx", "Hello\nWorld"},
      {"table.docx", "Fruit\nColour\nApple\nRed\nBanana\nYellow"},
      {"hyperlinks.docx", "Read the garden guide or the kitchen notes today."},
      {"tracked_deletions.docx", "The approved plan\nPrefixed\n"},
      {"text_box_and_field.docx",
       "Before the box \nInside the box\nafter the box.\nPage 1\tend\nnext line\nlast"},
      {"empty.docx", ""},
      {"ruby_hidden_deleted.docx",
       "Cities 東京 and 北京 today.\nKept insertedword end.\nShown unhidden visible."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Paragraphs and table cells come out joined by newlines and an empty document as an empty
    // string; each fixture's whole text must match.
    EXPECT_EQ(read_docx(document_fixture(c.file)), c.text);
  }
}

TEST(Docx, ReadsAFileWithANonAsciiName) {
  // read_document takes its path as UTF-8, so the Chinese file name goes through that conversion.
  EXPECT_EQ(read_document(platform::path_to_utf8(document_fixture("中文文档.docx"))),
            "春天来了。\n花园里的花都开了。");
}

// A paragraph framed as a drop cap of the kind `kind`, holding `letters`.
std::string drop_cap(std::string_view kind, std::string_view letters) {
  // `kind` becomes the dropCap attribute; "none" makes a framed paragraph that is no drop cap.
  return "<w:p><w:pPr><w:framePr w:dropCap=\"" + std::string(kind) +
         "\" w:lines=\"3\" w:wrap=\"around\" w:vAnchor=\"text\" w:hAnchor=\"text\"/>"
         "<w:spacing w:line=\"240\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"96\"/></w:rPr><w:t>" +
         std::string(letters) + "</w:t></w:r></w:p>";
}

TEST(Docx, FindsTheMainPartThroughTheRelationshipsAndNamespaces) {
  // The w prefix is bound to the strict namespace, which the reader must accept as well as the
  // transitional one.
  const std::string strict =
      "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"><w:body>" +
      paragraph("strict") + "</w:body></w:document>";
  // A target with a leading slash, or with . and .. steps, must still reach word/document.xml, and
  // the target content/Main.xml must reach content/main.xml, the only part holding "moved".
  // noBreakHyphen gives "-" and softHyphen nothing; moveFrom is dropped; a ruby's reading is left
  // out; vanish hides a run with its tab and break unless its val is false or 0; properties inside
  // rPrChange or pPrChange are not applied.
  const struct {
    const char* what;
    std::string docx;
    const char* text;
  } cases[] = {
      {"a target from the root",
       docx_bytes(document_xml(paragraph("rooted")), true, "/word/document.xml"), "rooted"},
      {"a target with dot steps",
       docx_bytes(document_xml(paragraph("dotted")), true, "./word/../word/document.xml"),
       "dotted"},
      {"a main part elsewhere, named in another case",
       docx_bytes("<x/>", true, "content/Main.xml",
                  {{"content/main.xml", document_xml(paragraph("moved"))}}),
       "moved"},
      {"strict WordprocessingML", docx_bytes(strict), "strict"},
      {"stored, not deflated", docx_bytes(document_xml(paragraph("stored")), false), "stored"},
      {"hyphens that do and do not show",
       docx_bytes(document_xml("<w:p><w:r><w:t>daylight</w:t><w:noBreakHyphen/><w:t>nightfall "
                               "hy</w:t><w:softHyphen/><w:t>phen</w:t></w:r></w:p>")),
       "daylight-nightfall hyphen"},
      {"moved text",
       docx_bytes(document_xml("<w:p><w:moveFrom><w:r><w:t>old place</w:t></w:r></w:moveFrom>"
                               "<w:moveTo><w:r><w:t>new place</w:t></w:r></w:moveTo></w:p>")),
       "new place"},
      {"ruby: the base kept, the reading left out",
       docx_bytes(document_xml("<w:p><w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/></w:rubyPr>"
                               "<w:rt><w:r><w:t>きょう</w:t></w:r></w:rt><w:rubyBase><w:r>"
                               "<w:t>今日</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>")),
       "今日"},
      {"hidden runs, and runs whose hiding is switched off",
       docx_bytes(document_xml("<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>gone </w:t></w:r>"
                               "<w:r><w:rPr><w:vanish w:val=\"false\"/></w:rPr><w:t>shown "
                               "</w:t></w:r><w:r><w:rPr><w:vanish w:val=\"0\"/></w:rPr><w:t>"
                               "too</w:t><w:tab/></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:tab/>"
                               "<w:br/></w:r><w:r><w:t>after</w:t></w:r></w:p>")),
       "shown too\tafter"},
      {"hiding undone by a tracked change of properties does not hide",
       docx_bytes(document_xml("<w:p><w:r><w:rPr><w:b/><w:rPrChange w:id=\"1\"><w:rPr>"
                               "<w:vanish/></w:rPr></w:rPrChange></w:rPr><w:t>bold</w:t></w:r>"
                               "</w:p>")),
       "bold"},
      {"a drop cap joins the paragraph it begins",
       docx_bytes(document_xml(drop_cap("drop", "D") + paragraph("rop cap") + paragraph("next"))),
       "Drop cap\nnext"},
      {"a drop cap in the margin too",
       docx_bytes(document_xml(drop_cap("margin", "Ma") + paragraph("rgin"))), "Margin"},
      {"a frame that is no drop cap, or one only in a tracked change, stays a paragraph",
       docx_bytes(document_xml(drop_cap("none", "Framed") + paragraph("text") +
                               "<w:p><w:pPr><w:pPrChange><w:pPr><w:framePr w:dropCap=\"drop\"/>"
                               "</w:pPr></w:pPrChange></w:pPr><w:r><w:t>W</w:t></w:r></w:p>" +
                               paragraph("as"))),
       "Framed\ntext\nW\nas"},
      {"a hidden paragraph mark hides no text",
       docx_bytes(document_xml("<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr><w:r><w:t>mark"
                               "</w:t></w:r></w:p>")),
       "mark"},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case is written under the same name.
    EXPECT_EQ(read_docx(dir.write("case.docx", c.docx)), c.text);
  }
}

std::string paragraph_in_cell(const std::string& text) {
  return "<w:tc>" + paragraph(text) + "</w:tc>";
}

// The part is stored, not deflated, so the word "checksum" lies in the archive as plain text;
// capitalising its first letter leaves the stored CRC-32 unmatched.
std::string zip_with_flipped_text(std::string zip) {
  const std::size_t at = zip.find("checksum");
  zip[at] = 'C';
  return zip;
}

std::string with_local_and_central(std::string zip, const char* name, std::size_t local_offset,
                                   std::size_t central_offset, std::string_view bytes) {
  testing::patch_zip_headers(zip, name, local_offset, central_offset, bytes);
  return zip;
}

// `zip` with the bytes at `offset` of the local header of `name` alone, or of its central one
// alone, replaced by `bytes`: the two headers then disagree.
std::string with_one_header(std::string zip, bool central_one, std::string_view name,
                            std::size_t offset, std::string_view bytes) {
  // patch_headers hands over the position of each header of `name` and whether it is central; only
  // headers of the kind asked for are rewritten.
  testing::patch_headers(zip, name, [&](std::string& z, std::size_t at, bool central) {
    if (central == central_one) z.replace(at + offset, bytes.size(), bytes);
  });
  return zip;
}
std::string with_local(std::string zip, std::string_view name, std::size_t offset,
                       std::string_view bytes) {
  return with_one_header(std::move(zip), false, name, offset, bytes);
}

// Lowest byte first: 0x01020304 gives 04 03 02 01; bits above 32 are dropped.
std::string little_endian_32(std::size_t value) {
  std::string bytes(4, '\0');
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// `zip` with the central header of `name` pointing at `local_offset` for its local header.
std::string with_local_header_at(std::string zip, std::string_view name, std::size_t local_offset) {
  // Offset 42 of a central header holds the offset of its local header.
  return with_one_header(std::move(zip), true, name, 42, little_endian_32(local_offset));
}

std::size_t local_header_of(std::string zip, std::string_view name) {
  std::size_t found = std::string::npos;
  // `zip` is a copy, and the callback only notes where the local header of `name` starts; npos
  // comes back when there is none.
  testing::patch_headers(zip, name, [&](std::string&, std::size_t at, bool central) {
    if (!central) found = at;
  });
  return found;
}

// Many tools write an entry's local header unlike its central one in what says nothing of its
// bytes: the time, the version needed, the extra fields. Word reads them, and so does this.
TEST(Docx, ReadsArchivesWhoseTwoHeadersDifferInWhatSaysNothingOfTheBytes) {
  // Local header offsets: 4 is the version needed, 6 the flags, 10 the time, 12 the date. The
  // 13-byte name starts at 30, so the extra field starts at 30 + 13 with a two-byte kind, then a
  // two-byte size that 0x13, 19, makes run past the field.
  constexpr std::string_view kMain = "word/document.xml";
  const std::string good = docx_bytes(document_xml(paragraph("tolerated")));
  const std::string zip64 =
      docx_bytes("<x/>", true, "word/main.xml",
                 {{"word/main.xml", document_xml(paragraph("tolerated")), true, true}});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another time", with_local(good, kMain, 10, "\x21\x43")},
      {"another date", with_local(good, kMain, 12, "\x65\x38")},
      {"a higher version needed", with_local(good, kMain, 4, "\x3F\x00")},
      {"other flags", with_local(good, kMain, 6, "\x00\x02")},
      {"an extra field that runs past its end",
       with_local(zip64, "word/main.xml", 30 + 13 + 2, "\x13\x00")},
      {"an extra field of another kind", with_local(zip64, "word/main.xml", 30 + 13, "\x55\x54")},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // None of these changes touches the part's bytes, so the text must come out unchanged.
    EXPECT_EQ(read_docx(dir.write("tolerated.docx", c.bytes)), "tolerated");
  }
}

// The refusals of hostile packages (zip bombs, DOCTYPEs, deep nesting, parts of one name,
// cut-off archives, other formats under the name) are listed once, among the hostile documents
// that every reader and the whole job are tried with.
TEST(Docx, RefusesBadFilesWithAClearReason) {
  // Shared by every case that changes a field in the local header alone.
  const char* const kDisagreeing = "it is damaged (the two headers of one of its parts disagree)";
  const std::string good = docx_bytes(document_xml(paragraph("checksum")), false);
  // The first eight bytes are those compound_file_bytes writes at the start of its header, padded
  // with zeros to one 512-byte sector.
  const std::string legacy_word =
      std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  // The flags lie at 6 in a local header and 8 in a central one, where bit 0 marks encryption; the
  // method lies at 8 and 10, where 0x42 names none the reader knows, and 0x08 in the local header
  // alone claims deflate for a stored part. Offset 14 is the local CRC-32 and 30 the first letter
  // of the name.
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"no bytes", "", "it is not a DOCX document"},
      {"a zip without relationships", testing::zip_bytes({{"word/document.xml", document_xml("")}}),
       "it is not a DOCX document"},
      {"a bad checksum", zip_with_flipped_text(good), "it is damaged (a checksum does not match)"},
      {"an encrypted part", with_local_and_central(good, "word/document.xml", 6, 8, "\x01"),
       "it is encrypted"},
      {"an unknown compression method",
       with_local_and_central(good, "word/document.xml", 8, 10, "\x42"),
       "it is packed with a compression method that cannot be read"},
      {"a missing main part", docx_bytes(document_xml(""), true, "word/missing.xml"),
       "it is damaged (its main document part is missing)"},
      {"more text than is kept", ::talvenor::testing::docx_bomb_bytes(kDocxTextBudget + 1),
       "its text is longer than 128 MiB, more than can be read"},
      {"broken XML", docx_bytes("<w:document><w:body>"),
       "it is damaged (its XML is broken at line 1: unbound prefix)"},
      {"bytes that are not UTF-8", docx_bytes(document_xml(paragraph("caf\xE9"))),
       "it is damaged (its XML is broken at line 2: not well-formed (invalid token))"},
      {"a compound file", legacy_word, "it is not a DOCX document"},
      {"another name in the local header", with_local(good, "word/document.xml", 30, "W"),
       kDisagreeing},
      {"another packing in the local header", with_local(good, "word/document.xml", 8, "\x08"),
       kDisagreeing},
      {"another checksum in the local header", with_local(good, "word/document.xml", 14, "\x01"),
       kDisagreeing},
      {"two parts on the same bytes",
       with_local_header_at(good, "[Content_Types].xml", local_header_of(good, "_rels/.rels")),
       "it is damaged (two of its parts share their bytes)"},
      {"a part starting inside another",
       with_local_header_at(good, "word/document.xml", local_header_of(good, "_rels/.rels") + 31),
       "it is damaged (two of its parts share their bytes)"},
      {"a part after the central directory",
       with_local_header_at(good, "word/document.xml", good.size() - 30),
       "it is damaged (it may have been cut short)"},
  };
  // In the last three cases the central header of [Content_Types].xml points at the local header
  // of _rels/.rels, word/document.xml points one byte into that header's name (30 + 1), or 30
  // bytes before the end, leaving no room for a header and its bytes.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir.write("bad.docx", c.bytes);
    try {
      read_docx(file);
      ADD_FAILURE() << "no error";
    } catch (const DocumentError& error) {
      // The message names the file's name alone, then the reason, then a full stop.
      EXPECT_EQ(error.what(), "Could not read bad.docx: " + std::string(c.reason) + ".");
    }
  }
}

// The line breaks between paragraphs are text like any other: a document of empty paragraphs
// stops at the budget. A smaller budget than the real one shows it.
TEST(Docx, CountsTheBreaksBetweenParagraphsInTheTextBudget) {
  // 1 MiB instead of the real budget. Counting one byte per paragraph break, the loop feeds 258
  // batches of 4096 empty paragraphs, 1056768 breaks, more than fit unless an error stops it
  // first.
  constexpr std::uint64_t kBudget = 1 << 20;
  std::uint64_t handed_on = 0;
  const TextPieces take = [&](std::string_view piece) { handed_on += piece.size(); };
  DocxTextCollector collector(take, {}, kBudget);
  XmlStreamParser parser(collector);
  parser.feed(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
      "main\"><w:body>");
  std::string paragraphs;
  for (int i = 0; i < 4096; ++i) paragraphs += "<w:p/>";
  try {
    for (std::uint64_t fed = 0; fed <= kBudget + 4096; fed += 4096) parser.feed(paragraphs);
    ADD_FAILURE() << "no error";
  } catch (const DocumentProblem& problem) {
    EXPECT_STREQ(problem.what(), "its text is longer than 1 MiB, more than can be read");
  }
  // finish runs after the refusal, and everything handed to take by then must still be within the
  // budget.
  collector.finish();
  EXPECT_LE(handed_on, kBudget);
}

// The whole budget of XML takes seconds to parse: a smaller one shows the refusal.
TEST(Docx, RefusesToInflateMoreXmlThanItsBudget) {
  TemporaryFolder dir;
  const ZipArchive archive(
      dir.write("markup.docx", ::talvenor::testing::docx_bomb_bytes(3 << 20, "w:instrText")));
  ZipPartReader part(archive, *archive.find("word/document.xml"), 2 << 20);
  std::string piece(1 << 16, '\0');
  try {
    while (part.read(piece.data(), piece.size()) > 0) {
    }
    ADD_FAILURE() << "no error";
  } catch (const DocumentProblem& problem) {
    EXPECT_STREQ(problem.what(), "it unpacks to more than 2 MiB, more than can be read");
  }
}

// An inventory of empty cells packs far better than prose: it is a document, not a bomb.
TEST(Docx, ReadsATableOfManyEmptyCells) {
  const std::string cell =
      "<w:tc><w:tcPr><w:tcW w:w=\"1200\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc>";
  std::string empty_cells;
  for (int i = 0; i < 12; ++i) empty_cells += cell;
  std::string rows;
  // 20000 rows of 13 cells, the first holding the row's number. Cells are joined by one newline
  // with none at the end, so row 0 gives "0" and 13 newlines before "1", and the last row ends in
  // 12.
  for (int row = 0; row < 20000; ++row) {
    rows += "<w:tr>" + paragraph_in_cell(std::to_string(row)) + empty_cells + "</w:tr>";
  }
  TemporaryFolder dir;
  // About 17 MB of XML that packs some 150 times.
  const std::string docx = docx_bytes(document_xml("<w:tbl>" + rows + "</w:tbl>"));
  const std::string text = read_docx(dir.write("inventory.docx", docx));
  EXPECT_TRUE(text.starts_with("0" + std::string(13, '\n') + "1\n"));
  EXPECT_TRUE(text.ends_with("19999" + std::string(12, '\n')));
}

TEST(Docx, RefusesPartsThatLieAboutTheirSizes) {
  const std::string good = docx_bytes(document_xml(paragraph("sizes")), false);
  TemporaryFolder dir;
  // Offsets count from the packed-size constants of each header; both headers get the same size,
  // 5, too small, or 0x7FFFFFFF, too large, so they agree and only the size lies.
  for (std::size_t field : {0, 4}) {  // the packed size, then the unpacked one
    for (std::string_view size :
         {std::string_view("\x05\0\0\0", 4), std::string_view("\xFF\xFF\xFF\x7F", 4)}) {
      SCOPED_TRACE(std::to_string(field) + " " +
                   std::to_string(static_cast<unsigned char>(size[0])));
      const auto file = dir.write(
          "sizes.docx",
          with_local_and_central(good, "word/document.xml", testing::kLocalPackedSize + field,
                                 testing::kCentralPackedSize + field, size));
      EXPECT_THROW(read_docx(file), DocumentError);
    }
  }
}

// Sizes 4 GiB above the truth would read as the truth wherever a size is cut to 32 bits. The
// unpacked size is never trusted (the bytes are counted as they come), the packed one is checked.
TEST(Docx, KeepsZip64SizesWhole) {
  constexpr std::string_view kMain = "word/main.xml";
  const auto zip64_docx = [&](bool deflate) {
    return docx_bytes("<x/>", true, std::string(kMain),
                      {{std::string(kMain), document_xml(paragraph("sizes")), deflate, true}});
  };
  const auto above_4_gib = [&](std::string zip, std::size_t size_offset) {
    // The zip64 values follow the name, size_offset counting from its end; + 4 reaches the high
    // half of the 8-byte little-endian value, and setting its low byte to 1 adds 2^32, 4 GiB.
    const std::size_t high_half = kMain.size() + size_offset + 4;
    return with_local_and_central(std::move(zip), kMain.data(), 30 + high_half, 46 + high_half,
                                  "\x01");
  };
  using testing::kZip64PackedSize;
  using testing::kZip64UnpackedSize;
  const std::string cut_short =
      "Could not read zip64.docx: it is damaged (it may have been cut short).";
  // The packed size alone tells where a part's bytes end, so one 4 GiB too large runs past the
  // file and reads as cut short. A case expecting text fails when an error is thrown, since the
  // message differs, and the reverse.
  const struct {
    const char* what;
    std::string bytes;
    std::string outcome;  // the text read, or the error
  } cases[] = {
      {"true sizes", zip64_docx(true), "sizes"},
      {"true sizes, stored", zip64_docx(false), "sizes"},
      {"unpacked", above_4_gib(zip64_docx(true), kZip64UnpackedSize), "sizes"},
      {"packed", above_4_gib(zip64_docx(true), kZip64PackedSize), cut_short},
      {"both, stored",
       above_4_gib(above_4_gib(zip64_docx(false), kZip64UnpackedSize), kZip64PackedSize),
       cut_short},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      EXPECT_EQ(read_docx(dir.write("zip64.docx", c.bytes)), c.outcome);
    } catch (const DocumentError& error) {
      EXPECT_EQ(error.what(), c.outcome);
    }
  }
}

TEST(Docx, NamesAMissingFileOrAFolder) {
  TemporaryFolder dir;
  // A folder named like a document must be refused as a folder, not as missing or damaged.
  std::filesystem::create_directory(dir.path() / "folder.docx");
  try {
    read_docx(dir.path() / "missing.docx");
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_STREQ(error.what(), "Could not read missing.docx: it does not exist.");
  }
  try {
    read_docx(dir.path() / "folder.docx");
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_STREQ(error.what(), "Could not read folder.docx: it is a folder, not a file.");
  }
}

TEST(Docx, LetsAStopRequestThroughUnchanged) {
  std::string body;
  while (body.size() < (std::size_t{1} << 20)) body += paragraph("Some words in a paragraph.");
  TemporaryFolder dir;
  const auto file = dir.write("long.docx", docx_bytes(document_xml(body)));
  // With calls_before_stop from 0 to 10 the stop comes at several points of the reading; each time
  // it must reach the test as StopRequest, not wrapped in DocumentError.
  for (int calls_before_stop : {0, 1, 2, 5, 10}) {
    SCOPED_TRACE(calls_before_stop);
    EXPECT_THROW(read_docx(file, testing::stop_at_call(calls_before_stop)), StopRequest);
  }
}

}  // namespace
}  // namespace talvenor::documents
