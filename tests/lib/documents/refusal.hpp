#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "documents/document_error.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::documents {

// Expects `read(path)` to refuse the document at `path` with the sentence that names it and
// gives `reason`.
template <class Read>
void expect_refusal(Read read, const std::filesystem::path& path, std::string_view reason) {
  try {
    read(path);
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_EQ(error.what(), "Could not read " + platform::path_to_utf8(path.filename()) + ": " +
                                std::string(reason) + ".");
  }
}

}  // namespace talvenor::documents
