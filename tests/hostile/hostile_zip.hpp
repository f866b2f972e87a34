#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvenor::testing {

struct ZipPart {
  std::string name;
  std::string bytes;
  bool deflate = true;
};

// The bytes of a zip archive holding `parts` in order, written by libzip; with a
// `password`, every part is encrypted with it (traditional PKWARE encryption).
std::string zip_archive_bytes(const std::vector<ZipPart>& parts, const char* password = nullptr);

// The parts of a minimal DOCX package whose main part is `document_xml`, with
// `relationships_xml` as its package relationships (the usual ones when empty).
std::vector<ZipPart> docx_parts(std::string document_xml, std::string relationships_xml = {});

// A WordprocessingML main part whose body is `body`.
std::string document_xml(std::string_view body);

// Overwrites, in the local and the central header of every entry named `name`, the bytes at
// `local_offset` (from the local header's signature) and `central_offset` (from the central
// one's) with `bytes`.
void patch_zip_headers(std::string& zip, std::string_view name, std::size_t local_offset,
                       std::size_t central_offset, std::string_view bytes);

}  // namespace talvenor::testing
