// make_scale_documents FOLDER MEGABYTES: writes into FOLDER a plain text of about MEGABYTES
// megabytes (large.txt), one of nearly all distinct words (distinct.txt), a DOCX whose main
// part is about that large (large.docx), and a tiny text and DOCX (tiny.txt, tiny.docx) whose
// runs give the fixed base of memory and time.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "scale_text.hpp"
#include "support/files.hpp"
#include "support/zip_builder.hpp"

namespace {

namespace fs = std::filesystem;

void write_docx(const fs::path& path, const std::string& main_part) {
  talvenor::testing::write_bytes(path, talvenor::testing::docx_bytes(main_part));
}

std::string main_part_of(talvenor::bench::ScaleTextSource& source, std::size_t bytes) {
  std::string body;
  body.reserve(bytes + 4096);
  while (body.size() < bytes) {
    body += "<w:p><w:r><w:t xml:space=\"preserve\">";
    body += source.next_paragraph();
    body += "</w:t></w:r></w:p>";
  }
  return talvenor::testing::document_xml(body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_scale_documents FOLDER MEGABYTES\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    const std::size_t bytes = std::stoull(argv[2]) << 20;
    fs::create_directories(folder);
    using talvenor::testing::write_bytes;
    write_bytes(folder / "large.txt", talvenor::bench::scale_text(bytes));
    write_bytes(folder / "distinct.txt", talvenor::bench::distinct_words_text(bytes));
    talvenor::bench::ScaleTextSource source;
    write_docx(folder / "large.docx", main_part_of(source, bytes));
    write_bytes(folder / "tiny.txt", "A tiny text of a few words, a tiny baseline.\n");
    talvenor::bench::ScaleTextSource tiny_source;
    write_docx(folder / "tiny.docx", main_part_of(tiny_source, 1));
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
