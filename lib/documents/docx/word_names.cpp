/*
 * Matches names from the namespaced parser against the transitional, strict and Word 2003
 * WordprocessingML namespaces. Elements and attributes are therefore recognised by URI, whatever
 * prefix the file uses.
 */
#include "documents/docx/word_names.hpp"

#include <cstddef>

namespace talvenor::documents {
namespace {

constexpr std::string_view kWordNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://purl.oclc.org/ooxml/wordprocessingml/main",
    "http://schemas.microsoft.com/office/word/2003/wordml",  // Word 2003 XML
};

}  // namespace

std::string_view word_local_name(std::string_view name) {
  const std::size_t blank = name.rfind(' ');
  // A name without a namespace gives the empty view, which matches no non-empty local name.
  if (blank == std::string_view::npos) return {};
  const std::string_view uri = name.substr(0, blank);
  for (const std::string_view known : kWordNamespaces) {
    if (uri == known) return name.substr(blank + 1);
  }
  return {};
}

std::string_view word_attribute(const char** attributes, std::string_view local) {
  for (std::size_t i = 0; attributes[i]; i += 2) {
    if (word_local_name(attributes[i]) == local) return attributes[i + 1];
  }
  return {};
}

// The first w:val decides. Example: <w:vanish/> is on and w:val="false" is off, while any value
// other than "0", "false" or "off" counts as on.
bool is_switched_on(const char** attributes) {
  for (std::size_t i = 0; attributes[i]; i += 2) {
    if (word_local_name(attributes[i]) != "val") continue;
    const std::string_view value = attributes[i + 1];
    return value != "0" && value != "false" && value != "off";
  }
  return true;
}

}  // namespace talvenor::documents
