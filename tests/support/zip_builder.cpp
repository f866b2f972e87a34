/*
 * Builds zip archives in memory with libzip for tests, then edits raw bytes where libzip writes
 * something other than what a test needs. zip_bytes adds the entries to a buffer source and reads
 * the finished archive back. It then rewrites the headers of entries marked zip64 so their sizes
 * sit in a Zip64 extra field. The DOCX helpers assemble the XML parts and entry list of a minimal
 * package on top of it.
 */
#include "support/zip_builder.hpp"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace talvenor::testing {
namespace {

// Applies while the archive is still open, so an exception drops it without writing anything.
struct ArchiveDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

void check_zip_step(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("building a test zip failed: ") + what);
}

// libzip writes Zip64 extra fields only for entries that need them: reserve one under another
// ID, then turn it into a Zip64 field holding the sizes that the 32-bit fields held.
constexpr zip_uint16_t kReservedExtraId = 0x6464;
constexpr std::size_t kZip64DataSize = 16;

void reserve_zip64_field(zip_t* archive, zip_uint64_t index) {
  const zip_uint8_t zeros[kZip64DataSize] = {};
  check_zip_step(
      zip_file_extra_field_set(archive, index, kReservedExtraId, ZIP_EXTRA_FIELD_NEW, zeros,
                               kZip64DataSize, ZIP_FL_LOCAL | ZIP_FL_CENTRAL) == 0,
      "extra field");
}

void fill_zip64_field(std::string& zip, const std::string& name) {
  patch_headers(zip, name, [&](std::string& z, std::size_t at, bool central) {
    // Example: a local header at 0 for "a.txt" has its sizes at 18 and its field at 35; the
    // unpacked size is copied from 22 to 39 and the packed one from 18 to 47, each followed by
    // four zero bytes.
    const std::size_t sizes = at + (central ? 20 : 18);  // packed, then unpacked, 4 bytes each
    const std::size_t field = at + (central ? 46 : 30) + name.size();
    z.replace(field, 4, "\x01\0\x10\0", 4);
    z.replace(field + kZip64UnpackedSize, 4, z, sizes + 4, 4);
    z.replace(field + kZip64UnpackedSize + 4, 4, 4, '\0');
    z.replace(field + kZip64PackedSize, 4, z, sizes, 4);
    z.replace(field + kZip64PackedSize + 4, 4, 4, '\0');
    // Runs after both copies above, which read these 32-bit sizes before they are overwritten.
    z.replace(sizes, 8, 8, '\xFF');
  });
}

void add_entry(zip_t* archive, const ZipEntry& entry, const char* password) {
  // The final 0 leaves the bytes owned by entry, so the entries must outlive zip_close, as they do
  // in zip_bytes.
  zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
  check_zip_step(data != nullptr, "entry");
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
  // A failed add leaves the source with the caller, so it is freed here before throwing.
  if (index < 0) zip_source_free(data);
  check_zip_step(index >= 0, "add");
  const auto at = static_cast<zip_uint64_t>(index);
  check_zip_step(
      zip_set_file_compression(archive, at, entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) == 0,
      "compression");
  if (password) {
    check_zip_step(zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password) == 0,
                   "encryption");
  }
  // Only a zeroed placeholder here; fill_zip64_field gives it its contents in the finished bytes.
  if (entry.zip64) reserve_zip64_field(archive, at);
}

// All bytes that a libzip source holds, such as the buffer an archive was written into.
std::string source_bytes(zip_source_t* source) {
  check_zip_step(zip_source_open(source) == 0, "reopen");
  std::string bytes;
  char buffer[1 << 14];
  zip_int64_t got;
  while ((got = zip_source_read(source, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  zip_source_close(source);
  // A negative count from zip_source_read also ends the loop and fails here.
  check_zip_step(got == 0, "read back");
  return bytes;
}

}  // namespace

std::string zip_bytes(const std::vector<ZipEntry>& entries, const char* password) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFreer> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &error));
  check_zip_step(buffer != nullptr, "buffer");
  // The extra reference keeps the buffer alive after zip_close frees the archive, so it can be
  // read back; the unique_ptr drops the last one.
  zip_source_keep(buffer.get());
  std::unique_ptr<zip_t, ArchiveDiscarder> archive(
      zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  zip_error_fini(&error);
  check_zip_step(archive != nullptr, "open");
  for (const ZipEntry& entry : entries) add_entry(archive.get(), entry, password);
  // If zip_close fails, the unique_ptr still owns the archive and discards it on the throw.
  check_zip_step(zip_close(archive.get()) == 0, "close");
  archive.release();  // zip_close freed it
  std::string bytes = source_bytes(buffer.get());
  // Patched in the bytes read back, after libzip has finished writing.
  for (const ZipEntry& entry : entries) {
    if (entry.zip64) fill_zip64_field(bytes, entry.name);
  }
  return bytes;
}

std::string document_xml(std::string_view body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>" +
         std::string(body) + "</w:body></w:document>";
}

std::string paragraph(std::string_view text) {
  return "<w:p><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

std::string package_relationships(std::string_view main_part) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"" +
         std::string(main_part) + "\"/></Relationships>";
}

std::vector<ZipEntry> docx_entries(std::string document, std::string relationships, bool deflate) {
  // An empty string stands for the usual relationships, naming word/document.xml.
  if (relationships.empty()) relationships = package_relationships();
  return {{"[Content_Types].xml", "<Types/>", deflate},
          {"_rels/.rels", std::move(relationships), deflate},
          {"word/document.xml", std::move(document), deflate}};
}

std::string docx_bytes(const std::string& document, bool deflate, std::string_view main_part,
                       std::vector<ZipEntry> extra) {
  // The relationships may name another main part, yet the document still goes to
  // word/document.xml; extra entries follow the three standard ones.
  std::vector<ZipEntry> entries = docx_entries(document, package_relationships(main_part), deflate);
  for (ZipEntry& entry : extra) entries.push_back(std::move(entry));
  return zip_bytes(entries);
}

void patch_zip_headers(std::string& zip, std::string_view name, std::size_t local_offset,
                       std::size_t central_offset, std::string_view bytes) {
  patch_headers(zip, name, [&](std::string& z, std::size_t at, bool central) {
    // For example, local_offset kLocalPackedSize with four bytes rewrites the packed size in the
    // local header.
    z.replace(at + (central ? central_offset : local_offset), bytes.size(), bytes);
  });
}

}  // namespace talvenor::testing
