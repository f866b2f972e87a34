#include <new>
#include <stdexcept>

#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/document_error.hpp"
#include "documents/docx/docx_package.hpp"
#include "documents/docx/docx_text_collector.hpp"
#include "documents/docx/zip_archive.hpp"
#include "documents/read_document.hpp"

namespace talvenor::documents {
namespace {

std::string main_part_text(const std::filesystem::path& path,
                           const base::Interruption& interruption_point) {
  const ZipArchive archive(path);
  const auto main_part = archive.find(main_part_name(archive, interruption_point));
  if (!main_part) throw DocumentProblem("it is damaged (its main document part is missing)");
  DocxTextCollector collector;
  // The text is never longer than the XML it comes from.
  collector.expect_text_of(archive.unpacked_size_bound(*main_part));
  parse_xml_part(archive, *main_part, collector, interruption_point);
  return collector.take_text();
}

}  // namespace

std::string read_docx(const std::filesystem::path& path,
                      const base::Interruption& interruption_point) {
  return naming_the_document(path, [&] { return main_part_text(path, interruption_point); });
}

}  // namespace talvenor::documents
