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
      {"notes.txt", "plain words", "plain words"},
      {"NOTES.TXT", "plain words", "plain words"},
      {"summarytxt", "plain words", "plain words"},
      {"笔记.txt", "plain words", "plain words"},
      {"report.docx", nullptr, "Hello\nWorld"},
      {"REPORT.DocX", nullptr, "Hello\nWorld"},
      {"report.doc", nullptr, "Hello\nWorld"},
      {"reportdoc", nullptr, "Hello\nWorld"},
      {"picture.png", "not read", ""},
      {"notes.txt.bak", "not read", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir.write(c.name, c.bytes ? std::string(c.bytes) : docx);
    EXPECT_EQ(read_document(platform::path_to_utf8(file)), c.text);
  }
}

TEST(ReadDocument, GivesTheEmptyTextWithoutOpeningAnything) {
  // None of these exists, so opening any of them would fail.
  for (const char* path : {"", "t", "xt", "/no/such/folder/notes.pdf"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(read_document(std::string(path)), "");
  }
}

TEST(ReadDocument, FailsAtOnceWhenNoDocumentWasChosen) {
  try {
    read_document(std::nullopt, [] { ADD_FAILURE() << "work was done"; });
    ADD_FAILURE() << "no error";
  } catch (const NoDocumentError& error) {
    EXPECT_STREQ(error.what(), "No document was chosen.");
  }
}

TEST(ReadDocument, NamesTheFileByItsNameAndKeepsItsPath) {
  TemporaryFolder dir;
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
  const std::function<void()> failures[] = {[] { throw std::bad_alloc(); },
                                            [] { throw std::length_error("basic_string"); }};
  for (const char* name : {"notes.txt", "report.docx"}) {
    const auto file = dir.write(name, std::string(name).ends_with(".txt") ? "some words" : docx);
    for (const auto& failure : failures) {
      SCOPED_TRACE(name);
      try {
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
