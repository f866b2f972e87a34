#include <fstream>
#include <memory>
#include <string>

#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/docx/docx_budget.hpp"
#include "documents/docx/docx_text_collector.hpp"
#include "documents/docx/hidden_styles.hpp"
#include "documents/docx/xml_stream_parser.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kPieceSize = std::size_t{1} << 16;

// Streams the XML file at `path` through `handler`; a file larger than a DOCX may inflate to
// is refused before any of it is parsed.
void parse_xml_file(const std::filesystem::path& path, XmlContentHandler& handler,
                    const base::Interruption& interruption_point) {
  std::ifstream in = open_input_file(path);
  if (input_file_size(in) > kDocxInflationBudget) {
    throw DocumentProblem("it is too large to read (more than " +
                          size_in_words(kDocxInflationBudget) + " of XML)");
  }
  XmlStreamParser parser(handler);
  const auto piece = std::make_unique<char[]>(kPieceSize);
  while (in) {
    interruption_point();
    in.read(piece.get(), kPieceSize);
    parser.feed(std::string_view(piece.get(), static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) throw DocumentProblem("it could not be read to the end");
  parser.finish();
}

// A Word 2003 XML document holds its styles and its body in one file: the styles are read
// first, for the character styles that hide their text.
void word_2003_xml_text(const std::filesystem::path& path, const TextPieces& take,
                        const base::Interruption& interruption_point) {
  HiddenStyleCollector styles;
  parse_xml_file(path, styles, interruption_point);
  DocxTextCollector collector(take, styles.hidden_styles());
  parse_xml_file(path, collector, interruption_point);
  collector.finish();
}

}  // namespace

void read_word_2003_xml(const std::filesystem::path& path, const TextPieces& take,
                        const base::Interruption& interruption_point) {
  naming_the_document(path, [&] { word_2003_xml_text(path, take, interruption_point); });
}

std::string read_word_2003_xml(const std::filesystem::path& path,
                               const base::Interruption& interruption_point) {
  return gathered_text(
      [&](const TextPieces& take) { read_word_2003_xml(path, take, interruption_point); });
}

}  // namespace talvenor::documents
