#include "json_writer.hpp"

#include <cstdio>

#include "base/utf8.hpp"

namespace talvenor::tools {
namespace {

constexpr const char* kReplacement = "\\ufffd";

// The escape of a character JSON does not allow as it is, or nullptr for one it does.
const char* short_escape(char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    default:
      return nullptr;
  }
}

void append_ascii(std::string& out, char c) {
  if (const char* escape = short_escape(c)) {
    out += escape;
  } else if (static_cast<unsigned char>(c) < 0x20) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
    out += escaped;
  } else {
    out += c;
  }
}

}  // namespace

std::string json_string(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    if (bytes[at] < 0x80) {
      append_ascii(out, text[at++]);
      continue;
    }
    const std::size_t length = base::utf8_sequence_length(bytes + at, text.size() - at);
    if (length == 0) {
      out += kReplacement;
      // Skipping only one byte lets a valid sequence that starts right after a stray byte still
      // pass through.
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  out += '"';
  return out;
}

}  // namespace talvenor::tools
