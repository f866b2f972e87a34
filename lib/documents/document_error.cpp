/*
 * Builds the one-sentence messages of the document errors. The text names only the file name,
 * converted to UTF-8, while DocumentError keeps the full path for path().
 */
#include "documents/document_error.hpp"

#include "platform/utf8_path.hpp"

namespace talvenor::documents {
namespace {

std::string sentence(const std::filesystem::path& path, const std::string& reason) {
  return "Could not read " + platform::path_to_utf8(path.filename()) + ": " + reason + ".";
}

}  // namespace

DocumentError::DocumentError(std::filesystem::path path, const std::string& reason)
    : std::runtime_error(sentence(path, reason)), path_(std::move(path)) {}

NoDocumentError::NoDocumentError() : std::runtime_error("No document was chosen.") {}

}  // namespace talvenor::documents
