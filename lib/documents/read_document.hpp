#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/interruption.hpp"

namespace talvenor::documents {

// The text of the document at `path_utf8`, chosen by the path's ending, compared without
// regard to case and without need of a dot: "txt" is read as plain text; "docx" or "doc" as a
// Word 97-2003 document when the file starts like a compound file, as plain text when a
// "doc" holds text, as RTF, a web page or Word 2003 XML when a "doc" starts like one, else as
// a DOCX document. Any other path (a .docm, a .pdf) is refused with
// DocumentError without opening anything; the empty path gives the empty text; std::nullopt
// throws NoDocumentError. An empty file, and a file whose first bytes show another kind (a PDF, an
// RTF or HTML document, XML, a picture; for "txt", an office document or archive too), are
// refused with a sentence naming what the file is; so is a Word for Windows 2 document.
//
// The result is valid UTF-8. `interruption_point`, when given, is called every few
// milliseconds of work; whatever it throws travels out unchanged, with every file closed.
// A document that cannot be read throws DocumentError.
std::string read_document(const std::optional<std::string>& path_utf8,
                          const base::Interruption& interruption_point = {});

// Receives a document's text piece by piece, in order: each piece is valid UTF-8 that ends
// between two characters, valid only during the call.
using TextPieces = std::function<void(std::string_view)>;

// The text read_document gives, handed to `take` in pieces as it is read, so that memory does
// not grow with it: a plain text of more than a mebibyte is read in pieces of about a
// mebibyte, its encoding chosen from all of its bytes in a first pass and its text decoded in
// a second (a smaller one comes in one piece); the text of a DOCX, Word 2003 XML or Word
// 97-2003 document, an RTF document or a web page comes in pieces of about a mebibyte as its
// reader makes it (so a text of under a mebibyte comes in one), though an RTF document or a
// web page is itself read whole. A piece may end anywhere between two characters, inside a
// word or a line; a reader that fails after some pieces have come throws as it would have
// without them, and what `take` throws travels out unchanged.
void read_document(const std::optional<std::string>& path_utf8, const TextPieces& take,
                   const base::Interruption& interruption_point = {});

// Whether the document's text is at most a few times as long as its file, as a plain text's
// is (its path ends in "txt"): a DOCX's or a .doc's may be far longer than its packed file.
bool text_follows_file_size(const std::optional<std::string>& path_utf8);

// The text of a plain-text file in any encoding the detector recognises. Line ends stay as
// they are (CR LF stays two characters); a leading byte-order mark is not part of the text;
// bytes that do not decode are dropped.
std::string read_plain_text(const std::filesystem::path& path,
                            const base::Interruption& interruption_point = {});
void read_plain_text(const std::filesystem::path& path, const TextPieces& take,
                     const base::Interruption& interruption_point = {});

// The text of a DOCX document: its paragraphs in document order, tables, hyperlinks and text
// boxes included, with a line break between two paragraphs; tabs as "\t", line breaks as "\n";
// deleted text, hidden text, ruby readings (their base kept) and field instructions left out.
std::string read_docx(const std::filesystem::path& path,
                      const base::Interruption& interruption_point = {});
void read_docx(const std::filesystem::path& path, const TextPieces& take,
               const base::Interruption& interruption_point = {});

// The text of a Word 97-2003 binary document, or of a Word 6 or 95 one (decoded from the code
// page its language or its fonts name): its main text, then its text boxes (no headers,
// notes or comments), with "\n" after each paragraph, table cell and row and for each line,
// page or column break, tabs as "\t"; field instructions, pictures, drawn objects, deleted
// and hidden text and ruby readings (their base kept) left out.
std::string read_word_binary(const std::filesystem::path& path,
                             const base::Interruption& interruption_point = {});
void read_word_binary(const std::filesystem::path& path, const TextPieces& take,
                      const base::Interruption& interruption_point = {});

// The text of an RTF document: its body's paragraphs with "\n" after each paragraph, table
// cell and row and for each line break, tabs as "\t"; characters by \uN (their fallback left
// out) and by \'hh in the code page of \ansicpg or of the font's \fcharset; fields' results
// kept, their instructions left out; destinations that hold no body text (font and colour
// tables, styles, pictures, objects, headers, footers, notes, document information, any
// \* destination) and hidden (\v) or deleted (\deleted) text left out.
std::string read_rtf(const std::filesystem::path& path,
                     const base::Interruption& interruption_point = {});
void read_rtf(const std::filesystem::path& path, const TextPieces& take,
              const base::Interruption& interruption_point = {});

// The text of a web page: an HTML file, or a single-file web page (MIME, as MHT), whose
// text/html part is read. The page is decoded by the character set its MIME part, its
// byte-order mark or its meta element declares, else by the one detected, and parsed with
// libxml2's HTML parser (no DTD, no entities of its own, no network); the text of its body
// with "\n" after each block (paragraphs, headings, list items, table cells and rows) and
// each <br>, scripts, styles and the head left out.
std::string read_web_page(const std::filesystem::path& path,
                          const base::Interruption& interruption_point = {});
void read_web_page(const std::filesystem::path& path, const TextPieces& take,
                   const base::Interruption& interruption_point = {});

// The text of a Word 2003 XML document (one file of WordprocessingML), read as a DOCX
// document's main part is, with the character styles it declares.
std::string read_word_2003_xml(const std::filesystem::path& path,
                               const base::Interruption& interruption_point = {});
void read_word_2003_xml(const std::filesystem::path& path, const TextPieces& take,
                        const base::Interruption& interruption_point = {});

}  // namespace talvenor::documents
