#pragma once

#include <filesystem>
#include <string_view>

#include "platform/utf8_path.hpp"

namespace talvenor::documents {

// A document of tests/data/documents, by its UTF-8 name (some names are Chinese).
inline std::filesystem::path document_fixture(std::string_view name_utf8) {
  return std::filesystem::path(TALVENOR_TEST_DATA) / "documents" /
         platform::path_from_utf8(name_utf8);
}

}  // namespace talvenor::documents
