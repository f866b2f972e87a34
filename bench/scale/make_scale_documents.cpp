// make_scale_documents FOLDER MEGABYTES: writes into FOLDER a plain text of about MEGABYTES
// megabytes (large.txt), one of nearly all distinct words (distinct.txt), a DOCX whose main
// part is about that large (large.docx), and a tiny text and DOCX (tiny.txt, tiny.docx) whose
// runs give the fixed base of memory and time.

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "scale_text.hpp"

namespace {

namespace fs = std::filesystem;

struct ArchiveDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("could not " + what);
}

const std::string kRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"word/document.xml\"/></Relationships>";

void add_part(zip_t* archive, const char* name, const std::string& bytes) {
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  check(source != nullptr, std::string("pack ") + name);
  if (zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(source);
    check(false, std::string("add ") + name);
  }
}

void write_docx(const fs::path& path, const std::string& main_part) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveDiscarder> archive(
      zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  check(archive != nullptr, "create " + path.string());
  const std::string content_types = "<Types/>";
  add_part(archive.get(), "[Content_Types].xml", content_types);
  add_part(archive.get(), "_rels/.rels", kRelationships);
  add_part(archive.get(), "word/document.xml", main_part);
  check(zip_close(archive.get()) == 0, "write " + path.string());
  archive.release();
}

std::string main_part_of(talvenor::bench::ScaleTextSource& source, std::size_t bytes) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body>";
  xml.reserve(bytes + 4096);
  while (xml.size() < bytes) {
    xml += "<w:p><w:r><w:t xml:space=\"preserve\">";
    xml += source.next_paragraph();
    xml += "</w:t></w:r></w:p>";
  }
  return xml + "</w:body></w:document>";
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  check(static_cast<bool>(out), "write " + path.string());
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
    write_text(folder / "large.txt", talvenor::bench::scale_text(bytes));
    write_text(folder / "distinct.txt", talvenor::bench::distinct_words_text(bytes));
    talvenor::bench::ScaleTextSource source;
    write_docx(folder / "large.docx", main_part_of(source, bytes));
    write_text(folder / "tiny.txt", "A tiny text of a few words, a tiny baseline.\n");
    talvenor::bench::ScaleTextSource tiny_source;
    write_docx(folder / "tiny.docx", main_part_of(tiny_source, 1));
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
