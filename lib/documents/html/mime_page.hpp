#pragma once

#include <string>
#include <string_view>

namespace talvenor::documents {

// The page of a single-file web page (a MIME message, as MHT): its text/html part with its
// transfer encoding (quoted-printable or base64) undone, and the charset its Content-Type
// names, if any.
struct MimePage {
  std::string html;
  std::string charset;
};

// The first text/html part of `message`, whether the message is multipart or that part
// alone. Throws DocumentProblem when it holds none.
MimePage html_part_of_mime(std::string_view message);

}  // namespace talvenor::documents
