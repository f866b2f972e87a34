#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf8.hpp"
#include "documents/document_error.hpp"
#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"
#include "support/temporary_folder.hpp"
#include "support/zip_builder.hpp"
#include "word_document_builder.hpp"

namespace talvenor::documents {
namespace {

using talvenor::testing::TemporaryFolder;

// Lines of characters of one to four bytes, so that some fall on every piece's end.
std::string long_text(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "a é中𝄞ж字 word\n";
  return text;
}

std::string docx_of_lines(const std::string& text) {
  std::string body;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    body += ::talvenor::testing::paragraph(std::string_view(text).substr(start, end - start));
  }
  return ::talvenor::testing::docx_bytes(::talvenor::testing::document_xml(body));
}

std::string doc_of_lines(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = '\r';
  }
  return testing::word_document_bytes(
             testing::word_streams({.pieces = {{testing::utf16le(text), false}}}))
      .bytes;
}

// RTF keeps every character outside ASCII as \uN, N a signed UTF-16 code unit.
std::string rtf_of_lines(const std::string& text) {
  std::string rtf = "{\\rtf1\\ansi ";
  const std::string units = testing::utf16le(text);
  for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
    const auto unit = static_cast<std::uint16_t>(static_cast<unsigned char>(units[at]) |
                                                 static_cast<unsigned char>(units[at + 1]) << 8);
    if (unit == '\n') {
      rtf += "\\par ";
    } else if (unit < 0x80) {
      rtf += static_cast<char>(unit);
    } else {
      rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
    }
  }
  return rtf + "}";
}

std::string page_of_lines(const std::string& text) {
  std::string page = "<html><body>";
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    page += "<p>" + text.substr(start, end - start) + "</p>";
  }
  return page + "</body></html>";
}

// A long text comes in pieces of about a mebibyte, each of whole characters, which together
// are the text read whole.
TEST(TextPieces, LongTextsComeInPiecesOfWholeCharacters) {
  const std::string text = long_text(std::size_t{3} << 20);
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"long.docx", docx_of_lines(text), text.substr(0, text.size() - 1)},
      {"long.doc", doc_of_lines(text), text},
      {"rtf.doc", rtf_of_lines(text), text},
      {"page.doc", page_of_lines(text), text},
  };
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = platform::path_to_utf8(dir.write(c.name, c.bytes));
    std::string pieces;
    int count = 0;
    read_document(path, [&](std::string_view piece) {
      base::Utf8Census census;
      base::count_utf8(piece, 0, census);
      EXPECT_EQ(census.stray_bytes, 0u);
      EXPECT_LE(piece.size(), std::size_t{5} << 18);
      pieces += piece;
      ++count;
    });
    EXPECT_GE(count, 3);
    EXPECT_EQ(pieces, c.text);
    EXPECT_EQ(read_document(path), c.text);
  }
}

struct TakeStopped {};

// What the taker throws, a stop or its own failure, travels out of the readers unchanged, and
// once it is thrown no more text comes.
TEST(TextPieces, WhatTheTakerThrowsPassesThroughUnchanged) {
  const std::string text = long_text(std::size_t{3} << 20);
  TemporaryFolder dir;
  for (const auto& [name, bytes] :
       {std::pair{"long.docx", docx_of_lines(text)}, std::pair{"long.doc", doc_of_lines(text)}}) {
    SCOPED_TRACE(name);
    const std::string path = platform::path_to_utf8(dir.write(name, bytes));
    int pieces = 0;
    EXPECT_THROW(read_document(path,
                               [&](std::string_view) {
                                 if (++pieces == 2) throw TakeStopped{};
                               }),
                 TakeStopped);
    EXPECT_EQ(pieces, 2);
  }
}

}  // namespace
}  // namespace talvenor::documents
