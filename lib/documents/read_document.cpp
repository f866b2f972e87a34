#include "documents/read_document.hpp"

#include "base/ascii.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/file_start.hpp"
#include "documents/common/input_file.hpp"
#include "documents/common/text_outlet.hpp"
#include "documents/document_error.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::documents {
namespace {

// Enough to see past a byte-order mark, blanks and an XML declaration to what the markup names.
constexpr std::size_t kRecognisedBytes = 4096;

// "it is a PDF document saved with a .docx name, which cannot be read"
std::string foreign_reason(const std::filesystem::path& path, const std::string& kind) {
  const std::string ending = base::ascii_lowercase(platform::path_to_utf8(path.extension()));
  return "it is " + kind + (ending.empty() ? "" : " saved with a " + ending + " name") +
         ", which cannot be read";
}

FileStart file_start(const std::filesystem::path& path) {
  return recognise_file_start(
      naming_the_document(path, [&] { return read_file_start(path, kRecognisedBytes); }));
}

// A file that no reader would make sense of, whichever its name chose.
void refuse_what_no_reader_reads(const std::filesystem::path& path, const FileStart& start) {
  if (start.kind == FileKind::kEmpty) throw DocumentError(path, "it is empty");
  if (start.kind == FileKind::kWord2) {
    throw DocumentError(path, "it is a Word 2 document, which cannot be read");
  }
  if (start.kind == FileKind::kForeign) {
    throw DocumentError(path, foreign_reason(path, start.foreign_kind));
  }
}

// A path ending in "txt" (compared without regard to case) names a plain text.
bool named_as_text(std::string_view path_utf8) {
  return base::ends_with_ignoring_ascii_case(path_utf8, "txt");
}

// Markup and RTF named .txt are text all the same, read as the user chose; a PDF or a picture
// is not, and neither is an office document or an archive.
void refuse_what_is_no_text(const std::filesystem::path& path) {
  const FileStart start = file_start(path);
  if (start.kind == FileKind::kForeign && start.foreign_text) return;
  refuse_what_no_reader_reads(path, start);
  if (start.kind == FileKind::kCompoundFile || start.kind == FileKind::kZip) {
    throw DocumentError(path, "it is not a text file");
  }
}

void read_text_file(const std::filesystem::path& path, const TextPieces& take,
                    const base::Interruption& interruption_point) {
  refuse_what_is_no_text(path);
  read_plain_text(path, take, interruption_point);
}

// What Word saved under a .doc name as RTF, a web page or XML, read as what it is.
void read_saved_as(const std::filesystem::path& path, WordSavedAs saved_as, const TextPieces& take,
                   const base::Interruption& interruption_point) {
  switch (saved_as) {
    case WordSavedAs::kRtf:
      read_rtf(path, take, interruption_point);
      return;
    case WordSavedAs::kHtml:
    case WordSavedAs::kWebArchive:
      read_web_page(path, take, interruption_point);
      return;
    case WordSavedAs::kWord2003Xml:
      read_word_2003_xml(path, take, interruption_point);
      return;
    case WordSavedAs::kNone:
      break;
  }
}

// Word saves a document as text, RTF, HTML or XML under a .doc name when asked to: the
// contents choose the reader, and the name only says what was expected.
void read_word_file(const std::filesystem::path& path, bool named_docx, const TextPieces& take,
                    const base::Interruption& interruption_point) {
  const FileStart start = file_start(path);
  if (!named_docx && start.kind == FileKind::kForeign && start.saved_as != WordSavedAs::kNone) {
    read_saved_as(path, start.saved_as, take, interruption_point);
    return;
  }
  refuse_what_no_reader_reads(path, start);
  switch (start.kind) {
    case FileKind::kCompoundFile:
      read_word_binary(path, take, interruption_point);
      return;
    case FileKind::kText:
      if (!named_docx) {
        read_plain_text(path, take, interruption_point);
        return;
      }
      break;
    case FileKind::kUnknown:
      if (!named_docx) throw DocumentError(path, "it is not a Word document");
      break;
    default:
      break;
  }
  read_docx(path, take, interruption_point);
}

}  // namespace

void read_document(const std::optional<std::string>& path_utf8, const TextPieces& take,
                   const base::Interruption& interruption_point) {
  if (!path_utf8) throw NoDocumentError();
  const std::string& path = *path_utf8;
  if (named_as_text(path)) {
    read_text_file(platform::path_from_utf8(path), take, interruption_point);
    return;
  }
  const bool named_docx = base::ends_with_ignoring_ascii_case(path, "docx");
  if (named_docx || base::ends_with_ignoring_ascii_case(path, "doc")) {
    read_word_file(platform::path_from_utf8(path), named_docx, take, interruption_point);
    return;
  }
  if (path.empty()) return;
  throw DocumentError(platform::path_from_utf8(path),
                      "only .txt, .docx and .doc documents can be read");
}

bool text_follows_file_size(const std::optional<std::string>& path_utf8) {
  return path_utf8 && named_as_text(*path_utf8);
}

std::string read_document(const std::optional<std::string>& path_utf8,
                          const base::Interruption& interruption_point) {
  // A plain text is decoded where its bytes were read, never copied whole.
  if (text_follows_file_size(path_utf8)) {
    const std::filesystem::path path = platform::path_from_utf8(*path_utf8);
    refuse_what_is_no_text(path);
    return read_plain_text(path, interruption_point);
  }
  return gathered_text(
      [&](const TextPieces& take) { read_document(path_utf8, take, interruption_point); });
}

}  // namespace talvenor::documents
