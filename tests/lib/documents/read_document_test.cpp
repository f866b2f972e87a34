/*
 * Tests `read_document`, which picks a reader by the end of the path, ignoring case. It then
 * checks what the file really holds, reads text, RTF, HTML and Word 2003 XML saved under a Word
 * name, and names what the file is when it cannot be read. Failures arrive as `DocumentError` with
 * a message of the form "Could not read <name>: <reason>." The optional second argument is a
 * callable the reader runs during its work. Tests use it to prove that nothing was done, or to
 * throw memory failures from inside the reader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "documents/document_error.hpp"
#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"
#include "support/files.hpp"
#include "support/temporary_folder.hpp"
#include "support/zip_builder.hpp"

namespace talvenor::documents {
namespace {

using testing::TemporaryFolder;

TEST(ReadDocument, ChoosesTheReaderByTheEndingWithoutRegardToCase) {
  TemporaryFolder dir;
  const std::string docx = testing::read_bytes(std::filesystem::path(TALVENOR_TEST_DATA) /
                                               "documents" / "two_paragraphs.docx");
  const struct {
    const char* name;
    const char* bytes;
    const char* text;
  } cases[] = {
      {"notes.txt", "plain words", "plain words"},  {"NOTES.TXT", "plain words", "plain words"},
      {"summarytxt", "plain words", "plain words"}, {"笔记.txt", "plain words", "plain words"},
      {"report.docx", nullptr, "Hello\nWorld"},     {"REPORT.DocX", nullptr, "Hello\nWorld"},
      {"report.doc", nullptr, "Hello\nWorld"},      {"reportdoc", nullptr, "Hello\nWorld"},
  };
  // A null `bytes` means the .docx sample. The ternary is needed because building a `std::string`
  // from a null pointer is undefined. "summarytxt" and "reportdoc" show that only the ending is
  // matched, with no dot needed, and "report.doc" shows that DOCX content is read even under a
  // .doc name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir.write(c.name, c.bytes ? std::string(c.bytes) : docx);
    EXPECT_EQ(read_document(platform::path_to_utf8(file)), c.text);
  }
}

// A zip whose relationships part points at `main_part`, with a placeholder part stored at that
// path. Only the main part's location differs between the spreadsheet, presentation and document
// cases.
std::string package_with_main_part(const char* main_part) {
  return testing::zip_bytes(
      {{"_rels/.rels", testing::package_relationships(main_part)}, {main_part, "<x/>"}});
}

// Word saves text, RTF, HTML and XML under a .doc name when asked to, and people rename files:
// the sentence names what the file is, whatever its name says.
TEST(ReadDocument, SaysWhatAFileIsWhenItsNameChoseTheWrongReader) {
  const std::string word_2003 =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Word.Document\"?>"
      "\n<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">";
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty.doc", "", "it is empty"},
      {"empty.docx", "", "it is empty"},
      {"empty.txt", "", "it is empty"},
      {"paper.docx", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n",
       "it is a PDF document saved with a .docx name, which cannot be read"},
      {"paper.txt", "%PDF-1.4\n",
       "it is a PDF document saved with a .txt name, which cannot be read"},
      {"letter.docx", "{\\rtf1\\ansi Dear friend}",
       "it is an RTF document saved with a .docx name, which cannot be read"},
      {"report.docx", word_2003,
       "it is a Word 2003 XML document saved with a .docx name, which cannot be read"},
      {"data.docx", "<?xml version=\"1.0\"?><inventory/>",
       "it is an XML file saved with a .docx name, which cannot be read"},
      {"photo.docx", "\x89PNG\r\n\x1A\n",
       "it is a PNG picture saved with a .docx name, which cannot be read"},
      {"figures.docx", package_with_main_part("xl/workbook.xml"),
       "it is a spreadsheet, not a Word document"},
      {"slides.docx", package_with_main_part("ppt/presentation.xml"),
       "it is a presentation, not a Word document"},
      {"notes.docx",
       testing::zip_bytes(
           {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}}),
       "it is an OpenDocument file, not a DOCX document"},
      {"archive.txt", package_with_main_part("word/document.xml"), "it is not a text file"},
      {"old.doc", std::string("\xDB\xA5\x2D\x00\x00\x00\x09\x04", 8),
       "it is a Word 2 document, which cannot be read"},
      {"junk.doc", std::string("\x01\x02\x00\x7F binary", 11), "it is not a Word document"},
      {"junk.docx", std::string("\x01\x02\x00\x7F binary", 11), "it is not a DOCX document"},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_document(platform::path_to_utf8(dir.write(c.name, c.bytes)));
      ADD_FAILURE() << "no error";
    } catch (const DocumentError& error) {
      // Each reason names what was found, and, for a readable kind of file in the wrong place, the
      // ending that led to the wrong reader.
      EXPECT_EQ(error.what(), "Could not read " + std::string(c.name) + ": " + c.reason + ".");
    }
  }
}

// Text, RTF, web pages and Word 2003 XML saved under a .doc name are read as what they are;
// RTF or HTML named .txt is text.
TEST(ReadDocument, ReadsTextSavedUnderAWordName) {
  const std::string word_2003 =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Word.Document\"?>"
      "\n<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">"
      "<w:body><w:p><w:r><w:t>Dear friend</w:t></w:r></w:p></w:body></w:wordDocument>";
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"LETTER.DOC", "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Times;}}Dear friend}", "Dear friend"},
      {"page.doc", "\xEF\xBB\xBF\r\n<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html>Dear",
       "Dear\n"},
      {"saved.doc", "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><body>Dear",
       "Dear\n"},
      {"web.doc", "MIME-Version: 1.0\r\nContent-Type: text/html\r\n\r\n<p>Dear</p>", "Dear\n"},
      {"report.doc", word_2003, "Dear friend"},
      {"notes.doc", "Plain words saved as text.\r\n", "Plain words saved as text.\r\n"},
      {"notes.doc", std::string("\xFF\xFEh\0i\0", 6), "hi"},
      {"page.txt", "<html><body>tags and all</body></html>",
       "<html><body>tags and all</body></html>"},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_document(platform::path_to_utf8(dir.write(c.name, c.bytes))), c.text);
  }
}

// The ending chooses the reader: a file of another ending is refused unopened, whatever it
// holds. None of these exists, so opening one would fail otherwise.
TEST(ReadDocument, RefusesOtherEndingsWithoutOpeningAnything) {
  // "t" and "xt" are endings of "txt" too short to match. "notes.txt.bak" fails because only the
  // last ending counts.
  for (const char* path :
       {"/no/such/folder/x.docm", "/no/such/folder/form.dotx", "/no/such/folder/form.dotm",
        "/no/such/folder/old.dot", "/no/such/folder/paper.pdf", "/no/such/folder/letter.rtf",
        "/no/such/folder/notes.txt.bak", "t", "xt"}) {
    SCOPED_TRACE(path);
    try {
      // The callback fails the test if the reader reaches any work, which proves the refusal comes
      // before opening the file.
      read_document(std::string(path), [] { ADD_FAILURE() << "work was done"; });
      ADD_FAILURE() << "no error";
    } catch (const DocumentError& error) {
      // The message shows the file name alone, taken the same way the reader takes it.
      const std::string name = platform::path_to_utf8(platform::path_from_utf8(path).filename());
      EXPECT_EQ(error.what(),
                "Could not read " + name + ": only .txt, .docx and .doc documents can be read.");
    }
  }
  // An empty path is not an error and reads as empty text.
  EXPECT_EQ(read_document(std::string()), "");
}

TEST(ReadDocument, FailsAtOnceWhenNoDocumentWasChosen) {
  try {
    // No path at all throws `NoDocumentError`, a distinct type, before any work starts.
    read_document(std::nullopt, [] { ADD_FAILURE() << "work was done"; });
    ADD_FAILURE() << "no error";
  } catch (const NoDocumentError& error) {
    EXPECT_STREQ(error.what(), "No document was chosen.");
  }
}

TEST(ReadDocument, NamesTheFileByItsNameAndKeepsItsPath) {
  TemporaryFolder dir;
  // A non-ASCII name that is never written, so the "does not exist" message must carry it intact.
  const auto file = dir.path() / platform::path_from_utf8("讲稿.docx");
  try {
    read_document(platform::path_to_utf8(file));
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_STREQ(error.what(), "Could not read 讲稿.docx: it does not exist.");
    EXPECT_EQ(error.path(), file);
  }
}

TEST(ReadDocument, SaysSoOfALinkThatLeadsBackToItself) {
  TemporaryFolder dir;
  const auto link = dir.path() / "loop.txt";
  std::error_code error;
  // The error-code form of `create_symlink` reports failure without throwing, so the test can skip
  // on systems that refuse to make links.
  std::filesystem::create_symlink(link, link, error);
  if (error) GTEST_SKIP() << "this system makes no links here: " << error.message();
  try {
    read_document(platform::path_to_utf8(link));
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_STREQ(error.what(), "Could not read loop.txt: it is a link that leads back to itself.");
  }
}

// A 32-bit process runs out of room for a text of a gigabyte or so: the failure to hold the text
// names the document like any other, whichever of the library's allocations gives out.
TEST(ReadDocument, MemoryRunningOutNamesTheDocument) {
  TemporaryFolder dir;
  const std::string docx = testing::read_bytes(std::filesystem::path(TALVENOR_TEST_DATA) /
                                               "documents" / "two_paragraphs.docx");
  // The two ways an allocation can give out: `std::bad_alloc`, or `std::length_error` when a
  // string would pass its maximum size.
  const std::function<void()> failures[] = {[] { throw std::bad_alloc(); },
                                            [] { throw std::length_error("basic_string"); }};
  for (const char* name : {"notes.txt", "report.docx"}) {
    const auto file = dir.write(name, std::string(name).ends_with(".txt") ? "some words" : docx);
    for (const auto& failure : failures) {
      SCOPED_TRACE(name);
      try {
        // The failure is thrown from inside the reader's work, so it must be caught there and
        // turned into a `DocumentError` that names the file.
        read_document(platform::path_to_utf8(file), failure);
        ADD_FAILURE() << "no error";
      } catch (const DocumentError& error) {
        EXPECT_EQ(error.what(),
                  "Could not read " + std::string(name) + ": it is too large to read into memory.");
      }
    }
  }
}

}  // namespace
}  // namespace talvenor::documents
