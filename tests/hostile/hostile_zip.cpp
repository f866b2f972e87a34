/*
 * Builds zip archives in memory with libzip for hostile-input tests, supplies the parts of a
 * minimal DOCX package, and rewrites named entries' headers afterwards. zip_archive_bytes opens an
 * archive over an in-memory buffer source, adds each ZipPart through add_part, and closes it so
 * that libzip writes into that buffer, whose bytes are then returned. Each libzip step is handed
 * to check_zip_step with the name of the step.
 */
#include "hostile_zip.hpp"

#include <zip.h>

#include "support/zip_bytes.hpp"

#include <memory>
#include <stdexcept>

namespace talvenor::testing {
namespace {

// zip_discard frees an archive without writing it, so it cleans up whenever a step fails before
// zip_close has succeeded.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The buffer source is made with freep 0, so libzip borrows part.bytes until zip_close and the
// ZipPart must outlive that call. A failed zip_file_add leaves the source with the caller, which
// is why it is freed before the step is checked.
void add_part(zip_t* archive, const ZipPart& part, const char* password) {
  zip_source_t* data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
  check_zip_step(data != nullptr, "part");
  const zip_int64_t index = zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8);
  if (index < 0) zip_source_free(data);
  check_zip_step(index >= 0, "add");
  const auto at = static_cast<zip_uint64_t>(index);
  check_zip_step(
      zip_set_file_compression(archive, at, part.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) == 0,
      "compression");
  // With a password, every part added gets the same traditional PKWARE encryption.
  if (password) {
    check_zip_step(zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password) == 0,
                   "encryption");
  }
}

}  // namespace

std::string zip_archive_bytes(const std::vector<ZipPart>& parts, const char* password) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFreer> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &error));
  check_zip_step(buffer != nullptr, "buffer");
  // zip_source_keep takes one more reference, so zip_close, which drops the archive's reference to
  // its source, leaves the buffer alive to read the written bytes from.
  zip_source_keep(buffer.get());
  std::unique_ptr<zip_t, ArchiveCloser> archive(
      zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  zip_error_fini(&error);
  check_zip_step(archive != nullptr, "open");
  for (const ZipPart& part : parts) add_part(archive.get(), part, password);
  check_zip_step(zip_close(archive.get()) == 0, "close");
  archive.release();  // zip_close freed it
  return zip_source_bytes(buffer.get());
}

std::string document_xml(std::string_view body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>" +
         std::string(body) + "</w:body></w:document>";
}

// An empty relationships string stands for the default, which makes rId1 the officeDocument
// relationship to word/document.xml.
std::vector<ZipPart> docx_parts(std::string document, std::string relationships) {
  if (relationships.empty()) {
    relationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  }
  return {{"[Content_Types].xml", "<Types/>"},
          {"_rels/.rels", std::move(relationships)},
          {"word/document.xml", std::move(document)}};
}

void patch_zip_headers(std::string& zip, std::string_view name, std::size_t local_offset,
                       std::size_t central_offset, std::string_view bytes) {
  struct Header {
    std::string_view signature;
    std::size_t name_offset;
    std::size_t patch_offset;
  };
  // A local header's fixed part is 30 bytes and a central one's 46, so the name begins at those
  // offsets from each signature. Every place the signature occurs is tried, even inside part data,
  // and only those followed by `name` are patched; replacing bytes.size() bytes keeps the
  // archive's length whenever the patch fits.
  for (const Header header : {Header{std::string_view("PK\3\4"), 30, local_offset},
                              Header{std::string_view("PK\1\2"), 46, central_offset}}) {
    for (std::size_t at = zip.find(header.signature); at != std::string::npos;
         at = zip.find(header.signature, at + 1)) {
      const std::size_t name_at = at + header.name_offset;
      if (name_at + name.size() <= zip.size() && zip.compare(name_at, name.size(), name) == 0) {
        zip.replace(at + header.patch_offset, bytes.size(), bytes);
      }
    }
  }
}

}  // namespace talvenor::testing
