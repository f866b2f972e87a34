#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::testing {

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool deflate = true;
  bool zip64 = false;  // sizes in a Zip64 extra field, the 32-bit ones set to 0xFFFFFFFF
};

// The bytes of a zip archive holding `entries` in order, written by libzip; with a `password`,
// every entry is encrypted with it (traditional PKWARE encryption).
std::string zip_bytes(const std::vector<ZipEntry>& entries, const char* password = nullptr);

// A WordprocessingML main part whose body is `body`, and a paragraph of one run of `text`.
std::string document_xml(std::string_view body);
std::string paragraph(std::string_view text);

// The package relationships of a DOCX whose main part is at `main_part`.
std::string package_relationships(std::string_view main_part = "word/document.xml");

// The entries of a minimal DOCX package: its content types, `relationships` (the usual ones
// when empty) and the main part `document_xml` at word/document.xml.
std::vector<ZipEntry> docx_entries(std::string document_xml, std::string relationships = {},
                                   bool deflate = true);

// A DOCX package with the given main part (at word/document.xml, whatever `main_part` the
// relationships name), plus any `extra` entries.
std::string docx_bytes(const std::string& document_xml, bool deflate = true,
                       std::string_view main_part = "word/document.xml",
                       std::vector<ZipEntry> extra = {});

// The Zip64 extra field of an entry made with `zip64`: it follows the entry's name in both its
// headers and holds the unpacked size at kZip64UnpackedSize and the packed one at
// kZip64PackedSize (8 bytes each, little-endian), counted from the header's name.
inline constexpr std::size_t kZip64UnpackedSize = 4, kZip64PackedSize = 12;

// The sizes of an entry stand at offsets 18 (packed) and 22 (unpacked) of its local header and
// 20 and 24 of its central header.
inline constexpr std::size_t kLocalPackedSize = 18, kCentralPackedSize = 20;
inline constexpr std::size_t kLocalUnpackedSize = 22, kCentralUnpackedSize = 24;

// Calls `patch(zip, at, central)` with the offset `at` of the signature of every local and
// central header of the entry `name`. Central headers are the ones starting "PK\1\2".
template <typename Patch>
void patch_headers(std::string& zip, std::string_view name, Patch patch) {
  for (std::string_view signature : {std::string_view("PK\3\4"), std::string_view("PK\1\2")}) {
    const std::size_t name_offset = signature == "PK\3\4" ? 30 : 46;
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 1)) {
      const std::size_t name_at = at + name_offset;
      if (name_at + name.size() <= zip.size() && zip.compare(name_at, name.size(), name) == 0)
        patch(zip, at, signature == "PK\1\2");
    }
  }
}

// Overwrites, in the local and the central header of every entry named `name`, the bytes at
// `local_offset` (from the local header's signature) and `central_offset` (from the central
// one's) with `bytes`.
void patch_zip_headers(std::string& zip, std::string_view name, std::size_t local_offset,
                       std::size_t central_offset, std::string_view bytes);

}  // namespace talvenor::testing
