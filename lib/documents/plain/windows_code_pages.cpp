/*
 * Maps the ISO 8859 names the detector gives (and TIS-620) to the Windows code page of the same
 * script, and tells whether bytes hold any value in 0x80–0x9F. Used together, they swap an ISO
 * answer for its Windows page when the text holds C1-range bytes.
 */
#include "documents/plain/windows_code_pages.hpp"

#include <algorithm>

#include "base/ascii.hpp"

namespace talvenor::documents {
namespace {

struct ScriptPage {
  std::string_view iso;
  std::string_view windows;
};

// Several ISO parts share one Windows page. A name not listed maps to the empty string.
constexpr ScriptPage kScriptPages[] = {
    {"ISO-8859-1", "WINDOWS-1252"},  {"ISO-8859-15", "WINDOWS-1252"},
    {"ISO-8859-3", "WINDOWS-1252"},  {"ISO-8859-10", "WINDOWS-1252"},
    {"ISO-8859-14", "WINDOWS-1252"}, {"ISO-8859-2", "WINDOWS-1250"},
    {"ISO-8859-16", "WINDOWS-1250"}, {"ISO-8859-4", "WINDOWS-1257"},
    {"ISO-8859-13", "WINDOWS-1257"}, {"ISO-8859-5", "WINDOWS-1251"},
    {"ISO-8859-6", "WINDOWS-1256"},  {"ISO-8859-7", "WINDOWS-1253"},
    {"ISO-8859-8", "WINDOWS-1255"},  {"ISO-8859-8-I", "WINDOWS-1255"},
    {"ISO-8859-9", "WINDOWS-1254"},  {"ISO-8859-11", "WINDOWS-874"},
    {"TIS-620", "WINDOWS-874"},
};

}  // namespace

std::string windows_page_of_script(std::string_view encoding_name) {
  for (const ScriptPage& page : kScriptPages) {
    if (base::equal_ignoring_ascii_case(encoding_name, page.iso)) return std::string(page.windows);
  }
  return {};
}

// Any single byte from 0x80 to 0x9F is enough.
bool holds_c1_bytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value <= 0x9F;
  });
}

}  // namespace talvenor::documents
