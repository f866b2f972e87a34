/*
 * Reads a DOCX document's text. A file that begins with the compound-file signature is refused
 * first. Otherwise its ZIP package is opened, the main part it names is found, and that part's XML
 * is parsed into a DocxTextCollector whose text is returned. All of this runs inside
 * naming_the_document with the path.
 */
#include <array>
#include <cstring>
#include <new>
#include <stdexcept>

#include "documents/document_error.hpp"
#include "documents/document_problem.hpp"
#include "documents/docx_package.hpp"
#include "documents/docx_text_collector.hpp"
#include "documents/input_file.hpp"
#include "documents/read_document.hpp"
#include "documents/zip_archive.hpp"

namespace talvenor::documents {
namespace {

// The first bytes of an OLE compound file, the container of Word 97-2003 documents.
constexpr std::array<unsigned char, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};

// Only a file of at least eight bytes that match the signature is refused; a shorter or different
// one goes on to the ZIP reader.
void refuse_legacy_word(const std::filesystem::path& path) {
  std::ifstream in = open_input_file(path);
  std::array<char, kCompoundFileSignature.size()> start{};
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  if (in.gcount() == static_cast<std::streamsize>(start.size()) &&
      std::memcmp(start.data(), kCompoundFileSignature.data(), start.size()) == 0) {
    throw DocumentProblem(
        "it is in the older Word 97-2003 format, which cannot be read; save it as a DOCX "
        "document first");
  }
}

std::string main_part_text(const std::filesystem::path& path,
                           const std::function<void()>& interruption_point) {
  // Checking the signature before opening the archive gives an old .doc a sentence saying what it
  // is, not a ZIP error.
  refuse_legacy_word(path);
  const ZipArchive archive(path);
  // The main part's name is read from the package; a name the archive does not hold gives no part
  // and the damage message below.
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
                      const std::function<void()>& interruption_point) {
  return naming_the_document(path, [&] { return main_part_text(path, interruption_point); });
}

}  // namespace talvenor::documents
