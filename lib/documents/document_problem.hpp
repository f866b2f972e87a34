#pragma once

#include <stdexcept>
#include <string>

namespace talvenor::documents {

// What is wrong with a document, found by a part of a reader that does not know the file's
// name: a clause such as "it is not a DOCX document". The reader turns it into a
// DocumentError naming the file.
class DocumentProblem : public std::runtime_error {
 public:
  explicit DocumentProblem(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace talvenor::documents
