#pragma once

#include <cstdint>
#include <string>

#include "base/interruption.hpp"

#include "documents/docx/xml_stream_parser.hpp"
#include "documents/docx/zip_archive.hpp"

namespace talvenor::documents {

// Streams the XML part at `index` of `archive` through `handler` as it inflates, calling
// `interruption_point` between pieces.
void parse_xml_part(const ZipArchive& archive, std::uint64_t index, XmlContentHandler& handler,
                    const base::Interruption& interruption_point);

// The name of the package's main document part, as its _rels/.rels names it, relative to
// the package root ("word/document.xml"). Throws DocumentProblem when there is none.
std::string main_part_name(const ZipArchive& archive, const base::Interruption& interruption_point);

}  // namespace talvenor::documents
