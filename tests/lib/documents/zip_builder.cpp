/*
 * Writes zip archives for tests into memory through libzip, then edits the finished bytes where a
 * test needs something libzip does not write. zip_bytes adds each entry with its compression
 * method, and before closing it reserves a 16-byte extra field for each entry marked zip64. After
 * closing, it turns that field into a Zip64 field in the entry's local and central headers and
 * moves the sizes into it. docx_bytes builds a minimal DOCX package on top of this.
 */
#include "zip_builder.hpp"

#include <zip.h>

#include "support/zip_bytes.hpp"

#include <stdexcept>

namespace talvenor::documents::testing {
namespace {

using talvenor::testing::check_zip_step;
using talvenor::testing::zip_source_bytes;

// libzip writes Zip64 extra fields only for entries that need them: reserve one under another
// ID, then turn it into a Zip64 field holding the sizes that the 32-bit fields held.
constexpr zip_uint16_t kReservedExtraId = 0x6464;
// Room for two 8-byte sizes.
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
    // The packed size sits at 18 in a local header and 20 in a central one. The name follows the
    // fixed 30 or 46 bytes, and the code expects the reserved field right after the name.
    const std::size_t sizes = at + (central ? 20 : 18);  // packed, then unpacked, 4 bytes each
    const std::size_t field = at + (central ? 46 : 30) + name.size();
    // The ID and length of the reserved field become a Zip64 ID and a length of 16.
    z.replace(field, 4, "\x01\0\x10\0", 4);
    // Each 32-bit size is copied into the low half of its 8-byte slot, and the high half is
    // zeroed. Only then are both 32-bit sizes set to all ones, since the copies read them.
    z.replace(field + kZip64UnpackedSize, 4, z, sizes + 4, 4);
    z.replace(field + kZip64UnpackedSize + 4, 4, 4, '\0');
    z.replace(field + kZip64PackedSize, 4, z, sizes, 4);
    z.replace(field + kZip64PackedSize + 4, 4, 4, '\0');
    z.replace(sizes, 8, 8, '\xFF');
  });
}

}  // namespace

std::string zip_bytes(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  check_zip_step(buffer != nullptr, "buffer");
  // This keeps the buffer alive past zip_close, so its bytes can still be read; it is then freed
  // by hand.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  check_zip_step(archive != nullptr, "open");
  for (const ZipEntry& entry : entries) {
    // With freep 0 the source uses entry.bytes in place, so the entries must outlive zip_close.
    zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    check_zip_step(data != nullptr, "entry");
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    check_zip_step(index >= 0, "add");
    check_zip_step(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                            entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) == 0,
                   "compression");
    if (entry.zip64) reserve_zip64_field(archive, static_cast<zip_uint64_t>(index));
  }
  check_zip_step(zip_close(archive) == 0, "close");
  std::string bytes = zip_source_bytes(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  // The patching works on the finished bytes, finding each header by the entry's name.
  for (const ZipEntry& entry : entries) {
    if (entry.zip64) fill_zip64_field(bytes, entry.name);
  }
  return bytes;
}

std::string document_xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>" +
         body + "</w:body></w:document>";
}

std::string docx_bytes(const std::string& document, bool deflate, const std::string& rels_target,
                       std::vector<ZipEntry> extra) {
  const std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"" +
      rels_target + "\"/></Relationships>";
  // The three package parts come first, in this order, and the extra entries are moved in after
  // them.
  std::vector<ZipEntry> entries = {
      {"[Content_Types].xml", "<Types/>", deflate},
      {"_rels/.rels", rels, deflate},
      {"word/document.xml", document, deflate},
  };
  for (ZipEntry& entry : extra) entries.push_back(std::move(entry));
  return zip_bytes(entries);
}

}  // namespace talvenor::documents::testing
