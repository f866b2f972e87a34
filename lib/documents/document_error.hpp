#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace talvenor::documents {

// A document that could not be read. what() is one plain sentence for a person, naming the
// file by its file name, e.g. "Could not read talk.docx: it is not a DOCX document."
class DocumentError : public std::runtime_error {
 public:
  // `reason` completes the sentence after the file name, without a final full stop.
  DocumentError(std::filesystem::path path, const std::string& reason);

  // The full path of the document.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// No document was chosen at all. what() is "No document was chosen."
class NoDocumentError : public std::runtime_error {
 public:
  NoDocumentError();
};

}  // namespace talvenor::documents
