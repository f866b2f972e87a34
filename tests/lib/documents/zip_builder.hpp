#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvenor::documents::testing {

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool deflate = true;
  bool zip64 = false;  // sizes in a Zip64 extra field, the 32-bit ones set to 0xFFFFFFFF
};

// The bytes of a zip archive holding `entries` in order, written by libzip.
std::string zip_bytes(const std::vector<ZipEntry>& entries);

// A DOCX package with the given main part (at word/document.xml unless `rels_target` says
// otherwise) and relationships part, plus any `extra` entries.
std::string docx_bytes(const std::string& document_xml, bool deflate = true,
                       const std::string& rels_target = "word/document.xml",
                       std::vector<ZipEntry> extra = {});

// A WordprocessingML main part whose body is `body`.
std::string document_xml(const std::string& body);

// The Zip64 extra field of an entry made with `zip64`: it follows the entry's name in both its
// headers and holds the unpacked size at kZip64UnpackedSize and the packed one at
// kZip64PackedSize (8 bytes each, little-endian), counted from the header's name.
inline constexpr std::size_t kZip64UnpackedSize = 4, kZip64PackedSize = 12;

// Calls `patch` with the offset of every local and central header of the entry `name`: the
// offset points at the header's signature. Central headers are the ones starting "PK\1\2".
template <typename Patch>
void patch_headers(std::string& zip, std::string_view name, Patch patch) {
  for (std::string_view signature : {std::string_view("PK\3\4"), std::string_view("PK\1\2")}) {
    const std::size_t name_offset = signature == "PK\3\4" ? 30 : 46;
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 1)) {
      if (zip.compare(at + name_offset, name.size(), name) == 0)
        patch(zip, at, signature == "PK\1\2");
    }
  }
}

}  // namespace talvenor::documents::testing
