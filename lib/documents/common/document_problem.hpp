#pragma once

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "documents/document_error.hpp"

namespace talvenor::documents {

// What is wrong with a document, found by a part of a reader that does not know the file's
// name: a clause such as "it is not a DOCX document". The reader turns it into a
// DocumentError naming the file.
class DocumentProblem : public std::runtime_error {
 public:
  explicit DocumentProblem(const std::string& reason) : std::runtime_error(reason) {}
};

// Throws DocumentProblem(reason) unless `condition` holds.
inline void require(bool condition, const char* reason) {
  if (!condition) throw DocumentProblem(reason);
}

// Runs `read` on the document at `path`, turning what it finds wrong, and a text too large
// to hold, into a DocumentError naming the file. Anything else (a stop) passes unchanged.
template <class Read>
decltype(auto) naming_the_document(const std::filesystem::path& path, Read read) {
  try {
    return read();
  } catch (const DocumentProblem& problem) {
    throw DocumentError(path, problem.what());
  } catch (const std::bad_alloc&) {
    throw DocumentError(path, "it is too large to read into memory");
  } catch (const std::length_error&) {  // a string past its largest size, as on 32-bit systems
    throw DocumentError(path, "it is too large to read into memory");
  }
}

}  // namespace talvenor::documents
