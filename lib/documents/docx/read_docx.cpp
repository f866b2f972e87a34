/*
 * Reads the text of a DOCX file. The zip is opened, the main part is found through the package
 * relationships, and spreadsheet, presentation and OpenDocument packages are refused. The hidden
 * character styles are then collected from styles.xml in the main part's folder, and the main part
 * is streamed through DocxTextCollector. The styles must be read first, because the collector
 * takes the hidden set when it is built. One read_docx overload hands the text on in pieces; the
 * other gathers it into a string.
 */
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/ascii.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/document_error.hpp"
#include "documents/docx/docx_package.hpp"
#include "documents/docx/docx_text_collector.hpp"
#include "documents/docx/hidden_styles.hpp"
#include "documents/docx/zip_archive.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {
namespace {

// Other office packages share DOCX's zip and relationships; their main parts tell them apart.
void refuse_other_packages(const ZipArchive& archive, std::string_view main_part) {
  // A case-insensitive suffix match, so "xl/workbook.xml" or "XL/Workbook.XML" is caught.
  if (base::ends_with_ignoring_ascii_case(main_part, "/workbook.xml")) {
    throw DocumentProblem("it is a spreadsheet, not a Word document");
  }
  if (base::ends_with_ignoring_ascii_case(main_part, "/presentation.xml")) {
    throw DocumentProblem("it is a presentation, not a Word document");
  }
  // An OpenDocument package has mimetype and content.xml entries at its root.
  if (archive.find("mimetype") && archive.find("content.xml")) {
    throw DocumentProblem("it is an OpenDocument file, not a DOCX document");
  }
}

// The hidden character styles of the styles part beside the main part, where Word and every
// other writer put it.
std::unordered_set<std::string> hidden_styles(const ZipArchive& archive, std::string_view main_part,
                                              const base::Interruption& interruption_point) {
  // Example: "word/document.xml" gives folder "word/" and looks up "word/styles.xml". A main part
  // with no slash looks at "styles.xml" in the root.
  const std::size_t slash = main_part.rfind('/');
  const std::string folder(slash == std::string_view::npos ? "" : main_part.substr(0, slash + 1));
  const auto styles = archive.find(folder + "styles.xml");
  // Without a styles part, no style hides text; that is not an error.
  if (!styles) return {};
  HiddenStyleCollector collector;
  parse_xml_part(archive, *styles, collector, interruption_point);
  return collector.hidden_styles();
}

void main_part_text(const std::filesystem::path& path, const TextPieces& take,
                    const base::Interruption& interruption_point) {
  const ZipArchive archive(path);
  // Without _rels/.rels, main_part_name would only report "not a DOCX". This earlier check, with
  // an empty main part, lets an OpenDocument file be named as such. With an empty name, only the
  // OpenDocument test can fire.
  if (!archive.find("_rels/.rels")) refuse_other_packages(archive, "");
  const std::string main_part_path = main_part_name(archive, interruption_point);
  refuse_other_packages(archive, main_part_path);
  const auto main_part = archive.find(main_part_path);
  // The relationship names a part that the zip does not hold.
  if (!main_part) throw DocumentProblem("it is damaged (its main document part is missing)");
  DocxTextCollector collector(take, hidden_styles(archive, main_part_path, interruption_point));
  parse_xml_part(archive, *main_part, collector, interruption_point);
  collector.finish();
}

}  // namespace

void read_docx(const std::filesystem::path& path, const TextPieces& take,
               const base::Interruption& interruption_point) {
  naming_the_document(path, [&] { main_part_text(path, take, interruption_point); });
}

std::string read_docx(const std::filesystem::path& path,
                      const base::Interruption& interruption_point) {
  return gathered_text([&](const TextPieces& take) { read_docx(path, take, interruption_point); });
}

}  // namespace talvenor::documents
