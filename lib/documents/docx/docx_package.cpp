/*
 * Finds the main document part of a DOCX package and streams any XML part of it through a content
 * handler. main_part_name looks up _rels/.rels and parses it with MainDocumentTarget through
 * parse_xml_part. It then resolves the first internal officeDocument relationship's Target against
 * the package root. parse_xml_part inflates a part in 64 KiB pieces and checks the interruption
 * point before feeding each piece. A missing relationships part, or one without such a
 * relationship, throws DocumentProblem.
 */
#include "documents/docx/docx_package.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

// 1 << 16 = 65536 bytes, the most read from the inflated part in one call.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;
// The name the namespaced parser reports for a Relationship element: namespace URI, one blank,
// local name.
constexpr std::string_view kRelationship =
    "http://schemas.openxmlformats.org/package/2006/relationships Relationship";
// The transitional and strict forms of the officeDocument relationship type; either one marks the
// main part.
constexpr std::string_view kOfficeDocumentTypes[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument",
};

// Names are compared whole, and an unnamespaced attribute such as Target arrives bare. An absent
// attribute gives the empty view, which matches no office document type.
std::string_view attribute(const char** attributes, std::string_view name) {
  for (std::size_t i = 0; attributes[i]; i += 2) {
    if (name == attributes[i]) return attributes[i + 1];
  }
  return {};
}

bool is_office_document(std::string_view type) {
  for (std::string_view known : kOfficeDocumentTypes) {
    if (type == known) return true;
  }
  return false;
}

// Finds the first relationship to the main document in a relationships part.
class MainDocumentTarget : public XmlContentHandler {
 public:
  // Once target_ is set, later relationships are ignored, so the first matching one wins. External
  // targets point outside the package and are passed over.
  void start_element(std::string_view name, const char** attributes) override {
    if (target_ || name != kRelationship) return;
    if (attribute(attributes, "TargetMode") == "External") return;
    if (is_office_document(attribute(attributes, "Type"))) {
      target_ = std::string(attribute(attributes, "Target"));
    }
  }
  void end_element(std::string_view) override {}
  void characters(std::string_view) override {}

  const std::optional<std::string>& target() const { return target_; }

 private:
  std::optional<std::string> target_;
};

// `target` resolved against the package root: "./" and "../" steps taken, no leading "/".
std::string resolved_from_root(std::string_view target) {
  // Example: "./word/../word/document.xml" gives ".", which is skipped, then "word" pushed, ".."
  // popping it, "word" pushed and "document.xml" pushed, so "word/document.xml". A leading "/"
  // only adds an empty segment, and ".." at the root is dropped rather than climbing out.
  std::vector<std::string_view> segments;
  while (!target.empty()) {
    const std::size_t slash = target.find('/');
    const std::string_view segment = target.substr(0, slash);
    // After the last segment, target becomes empty and the loop ends.
    target = slash == std::string_view::npos ? std::string_view() : target.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string path;
  for (std::string_view segment : segments) {
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

}  // namespace

void parse_xml_part(const ZipArchive& archive, std::uint64_t index, XmlContentHandler& handler,
                    const base::Interruption& interruption_point) {
  ZipPartReader part(archive, index);
  XmlStreamParser parser(handler);
  const auto piece = std::make_unique<char[]>(kPieceSize);
  // The loop ends when read returns zero bytes, and read throws once the part inflates past its
  // budget.
  while (const std::size_t size = part.read(piece.get(), kPieceSize)) {
    interruption_point();
    parser.feed(std::string_view(piece.get(), size));
  }
  // Tells expat that no more input follows, so an unclosed element is reported here as broken XML.
  parser.finish();
}

std::string main_part_name(const ZipArchive& archive,
                           const base::Interruption& interruption_point) {
  const auto relationships = archive.find("_rels/.rels");
  if (!relationships) throw DocumentProblem("it is not a DOCX document");
  MainDocumentTarget main_document;
  parse_xml_part(archive, *relationships, main_document, interruption_point);
  if (!main_document.target()) throw DocumentProblem("it is not a DOCX document");
  return resolved_from_root(*main_document.target());
}

}  // namespace talvenor::documents
