#include "documents/read_document.hpp"

#include <string_view>

#include "documents/document_error.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::documents {
namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (ascii_lower(tail[i]) != ending[i]) return false;
  }
  return true;
}

}  // namespace

std::string read_document(const std::optional<std::string>& path_utf8,
                          const std::function<void()>& interruption_point) {
  if (!path_utf8) throw NoDocumentError();
  const std::string& path = *path_utf8;
  if (ends_with_ignoring_case(path, "txt")) {
    return read_plain_text(platform::path_from_utf8(path), interruption_point);
  }
  if (ends_with_ignoring_case(path, "docx") || ends_with_ignoring_case(path, "doc")) {
    return read_docx(platform::path_from_utf8(path), interruption_point);
  }
  return {};
}

}  // namespace talvenor::documents
