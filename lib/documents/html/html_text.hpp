#pragma once

#include <string_view>

#include "base/interruption.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {

// The text of the HTML page `utf8_html` (UTF-8, whatever its meta elements say), parsed as it
// streams by with libxml2's HTML parser, as read_web_page describes it. The parser builds no
// tree and fetches nothing; it recovers from any markup, so no page is refused. The text is
// handed to `take` in pieces as it is made (TextOutlet).
void html_text(std::string_view utf8_html, const TextPieces& take,
               const base::Interruption& interruption_point);

}  // namespace talvenor::documents
