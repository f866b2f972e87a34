#pragma once

#include <string>
#include <string_view>

namespace talvenor::documents {

// What the first bytes of a file show it to be, before any reader is chosen.
enum class FileKind {
  kEmpty,
  kCompoundFile,  // an OLE container: a Word 97-2003 document, or a workbook, a presentation
  kZip,           // a DOCX, or another zip package
  kWord2,         // a Word for Windows 2 document, which is no compound file
  kText,          // bytes that read as text: no control bytes but line ends, tabs, form feeds
  kForeign,       // a kind of document or picture no reader here reads
  kUnknown,
};

// The kinds of kForeign file that Word itself writes under a .doc name when asked to.
enum class WordSavedAs { kNone, kRtf, kHtml, kWebArchive, kWord2003Xml };

struct FileStart {
  FileKind kind = FileKind::kUnknown;
  std::string foreign_kind;                   // for kForeign, with its article: "a PDF document"
  bool foreign_text = false;                  // for kForeign: its bytes are text (RTF, HTML, XML)
  WordSavedAs saved_as = WordSavedAs::kNone;  // for kForeign
};

// The kind of a file whose first bytes are `start` (a few KiB, or the whole file if shorter).
FileStart recognise_file_start(std::string_view start);

}  // namespace talvenor::documents
