// make_large_documents FOLDER MEGABYTES: writes into FOLDER the documents that show what
// reading a long one costs:
//   chat.docx            a chat export whose main part is about MEGABYTES megabytes of XML,
//                        each line of it a paragraph marked up as a word processor writes one;
//   repeated.docx        a main part as large of the same few messages again and again, which
//                        packs into a file of a megabyte or so: a small file with a long text;
//   long_paragraph.docx  one paragraph of about 100 MB of the same text without a blank or a
//                        line end;
//   one_letter.docx      a run of 2 GiB of one letter, packed into a few megabytes;
//   chat.doc             a Word 97-2003 document of the chat export's first MEGABYTES / 4
//                        megabytes, about as much text as chat.docx holds.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "documents/word_document_builder.hpp"
#include "scale_text.hpp"
#include "support/docx_bomb.hpp"
#include "support/files.hpp"
#include "support/zip_builder.hpp"

namespace {

namespace fs = std::filesystem;
using talvenor::bench::ChatTextSource;

void append_escaped(std::string& xml, std::string_view text) {
  for (const char c : text) {
    if (c == '&') {
      xml += "&amp;";
    } else if (c == '<') {
      xml += "&lt;";
    } else {
      xml += c;
    }
  }
}

// A line as a paragraph of one run, with the revision marks and East Asian font hints a word
// processor writes around it.
void append_paragraph(std::string& xml, std::string_view line) {
  xml +=
      "<w:p w:rsidR=\"00A41C2E\" w:rsidRDefault=\"00A41C2E\"><w:pPr><w:rPr><w:rFonts "
      "w:hint=\"eastAsia\"/></w:rPr></w:pPr><w:r><w:rPr><w:rFonts w:hint=\"eastAsia\"/></w:rPr>"
      "<w:t xml:space=\"preserve\">";
  append_escaped(xml, line);
  xml += "</w:t></w:r></w:p>";
}

void append_message(std::string& body, std::string_view message) {
  for (std::size_t start = 0, end; (end = message.find('\n', start)) != std::string::npos;
       start = end + 1) {
    append_paragraph(body, message.substr(start, end - start));
  }
}

std::string chat_main_part(std::uint64_t bytes) {
  ChatTextSource source;
  std::string body;
  body.reserve(bytes + 4096);
  while (body.size() < bytes) append_message(body, source.next_message());
  return talvenor::testing::document_xml(body);
}

// Within deflate's window of 32 KiB, so that every copy packs into a few bytes.
std::string repeated_main_part(std::uint64_t bytes) {
  ChatTextSource source;
  std::string messages;
  while (messages.size() < (std::size_t{8} << 10)) append_message(messages, source.next_message());
  std::string body;
  body.reserve(bytes + messages.size());
  while (body.size() < bytes) body += messages;
  return talvenor::testing::document_xml(body);
}

std::string long_paragraph_main_part(std::uint64_t bytes) {
  ChatTextSource source;
  std::string text;
  text.reserve(bytes + 4096);
  while (text.size() < bytes) {
    for (const char c : source.next_message()) {
      if (c != ' ' && c != '\n' && c != '\t') text += c;
    }
  }
  std::string body;
  append_paragraph(body, text);
  return talvenor::testing::document_xml(body);
}

// Word keeps each paragraph's end as a carriage return.
std::string chat_doc(std::uint64_t bytes) {
  ChatTextSource source;
  std::string text;
  text.reserve(bytes + 4096);
  while (text.size() < bytes) text += source.next_message();
  for (char& c : text) {
    if (c == '\n') c = '\r';
  }
  namespace word = talvenor::documents::testing;
  return word::word_document_bytes(word::word_streams({.pieces = {{word::utf16le(text), false}}}))
      .bytes;
}

void write_docx(const fs::path& path, const std::string& main_part) {
  talvenor::testing::write_bytes(path, talvenor::testing::docx_bytes(main_part));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_large_documents FOLDER MEGABYTES\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    const std::uint64_t bytes = std::stoull(argv[2]) << 20;
    fs::create_directories(folder);
    write_docx(folder / "chat.docx", chat_main_part(bytes));
    write_docx(folder / "repeated.docx", repeated_main_part(bytes));
    write_docx(folder / "long_paragraph.docx", long_paragraph_main_part(std::uint64_t{100} << 20));
    talvenor::testing::write_bytes(folder / "one_letter.docx",
                                   talvenor::testing::docx_bomb_bytes(std::uint64_t{2} << 30));
    talvenor::testing::write_bytes(folder / "chat.doc", chat_doc(bytes / 4));
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
