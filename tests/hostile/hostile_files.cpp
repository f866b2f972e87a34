/*
 * Writes the fixture files for the hostile-input tests. Each maker puts one document into `dir`
 * under a fixed name of its own and returns it with the exact sentence its refusal must produce.
 * Most makers go through `refused`, which writes the bytes and builds the usual "Could not read
 * <name>: <reason>." sentence. Makers whose sentence has another shape fill in HostileFile
 * themselves. The DOCX fixtures start from a well-formed or bomb archive and then overwrite bytes
 * in place, so the archive lies about its sizes, names or offsets. hostile_documents gathers every
 * input fixture; the output fixture and the good documents with awkward names are kept out of that
 * list.
 */
#include "hostile_files.hpp"

#include <random>
#include <stdexcept>
#include <string_view>

#include "documents/docx/docx_budget.hpp"
#include "platform/utf8_path.hpp"
#include "support/docx_bomb.hpp"
#include "support/files.hpp"
#include "support/zip_builder.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace talvenor::testing {
namespace {

namespace fs = std::filesystem;

// Names are given as UTF-8 and turned into a path by platform::path_from_utf8. That is how the
// Chinese and Tcl-laden names reach the disk.
fs::path write_file(const fs::path& dir, std::string_view name_utf8, std::string_view bytes) {
  const fs::path path = dir / platform::path_from_utf8(name_utf8);
  write_bytes(path, bytes);
  return path;
}

// Only the bare name goes into the sentence, never the folder. For example, "empty.txt" with
// reason "it is empty" gives "Could not read empty.txt: it is empty."
HostileFile refused(std::string what, const fs::path& dir, std::string_view name_utf8,
                    std::string_view bytes, std::string_view reason) {
  return {std::move(what), write_file(dir, name_utf8, bytes),
          "Could not read " + std::string(name_utf8) + ": " + std::string(reason) + "."};
}

// The archive bytes of a DOCX whose main part is `document`; `relationships` is handed to
// docx_entries as given.
std::string docx(std::string document, std::string relationships = {}) {
  return zip_bytes(docx_entries(std::move(document), std::move(relationships)));
}

std::string bomb_docx(std::uint64_t size) { return docx_bomb_bytes(size); }

// Each byte is the value shifted down by 8·i and cut to its low 8 bits by the char cast, lowest
// byte first. For example, 4096 (0x1000) gives the bytes 00 10 00 00.
std::string little_endian_32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// Text past the budget of text kept from a DOCX.
constexpr std::uint64_t kBombSize = documents::kDocxTextBudget + (std::uint64_t{1} << 20);
// The budget is quoted through documents::size_in_words, so the expected sentence follows
// kDocxTextBudget. kBombSize stays 1,048,576 bytes past it whatever the budget is.
const std::string kZipBombReason = "its text is longer than " +
                                   documents::size_in_words(documents::kDocxTextBudget) +
                                   ", more than can be read";
// Shared by billion_laughs and external_entity: both are refused for having a DOCTYPE, whatever
// their entities say.
constexpr const char* kDoctypeReason =
    "it is damaged or hostile (its XML has a DOCTYPE declaration, which DOCX never uses)";

}  // namespace

HostileFile honest_zip_bomb(const fs::path& dir) {
  // The bomb's headers tell the truth; only the inflated text goes past the budget.
  return refused("a zip bomb", dir, "bomb.docx", bomb_docx(kBombSize), kZipBombReason);
}

HostileFile zip_bomb_declaring_small_sizes(const fs::path& dir) {
  std::string zip = bomb_docx(kBombSize);
  // The unpacked size of word/document.xml becomes 4096 in both its local and its central header.
  // The expected sentence is still the honest bomb's, so the declared size must not decide the
  // refusal.
  patch_zip_headers(zip, "word/document.xml", kLocalUnpackedSize, kCentralUnpackedSize,
                    little_endian_32(4096));
  return refused("a zip bomb declaring a small unpacked size", dir, "lying_bomb.docx", zip,
                 kZipBombReason);
}

HostileFile zip_declaring_a_huge_packed_size(const fs::path& dir) {
  std::string zip = bomb_docx(kBombSize);
  // A packed size of 0x7FFFFFFF bytes reaches far past the end of the file. That is why the
  // expected sentence is the truncation one, not the bomb's.
  patch_zip_headers(zip, "word/document.xml", kLocalPackedSize, kCentralPackedSize,
                    little_endian_32(0x7FFFFFFF));
  return refused("a zip bomb declaring a huge packed size", dir, "lying_packed.docx", zip,
                 "it is damaged (it may have been cut short)");
}

HostileFile billion_laughs(const fs::path& dir) {
  std::string doctype = "<!DOCTYPE w:document [<!ENTITY lol0 \"lol\">";
  // lol0 is "lol", and each later level holds ten references to the one before. So lol9 stands for
  // 10^9 copies of "lol", about 3×10^9 bytes once expanded.
  for (int level = 1; level < 10; ++level) {
    const std::string previous = "&lol" + std::to_string(level - 1) + ";";
    std::string value;
    for (int i = 0; i < 10; ++i) value += previous;
    doctype += "<!ENTITY lol" + std::to_string(level) + " \"" + value + "\">";
  }
  doctype += "]>";
  std::string xml = document_xml(paragraph("&lol9;"));
  // Placed right before the root element, so the DOCTYPE comes after whatever prolog document_xml
  // writes.
  xml.insert(xml.find("<w:document"), doctype);
  return refused("billion laughs", dir, "laughs.docx", docx(xml), kDoctypeReason);
}

HostileFile external_entity(const fs::path& dir) {
  // The relationships part is read first: the entity would name the main part's target.
  const std::string relationships =
      "<?xml version=\"1.0\"?><!DOCTYPE Relationships [<!ENTITY target SYSTEM "
      "\"file:///etc/passwd\">]>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"&target;\"/></Relationships>";
  // The main document itself is harmless; only the DOCTYPE in the relationships part is expected
  // to cause the refusal.
  return refused("an external entity", dir, "entity.docx",
                 docx(document_xml(paragraph("secret")), relationships), kDoctypeReason);
}

HostileFile duplicate_part_names(const fs::path& dir) {
  std::vector<ZipEntry> parts = docx_entries(document_xml(paragraph("first")));
  // The second part gets a name of the same length as word/document.xml but one letter different.
  // That is what lets the loop below rename it in place.
  parts.push_back({"word/documenX.xml", document_xml(paragraph("second"))});
  std::string zip = zip_bytes(parts);
  // Every occurrence of "documenX" is rewritten, in both the local header and the central
  // directory. The search restarts one byte after each hit.
  for (std::size_t at = zip.find("documenX"); at != std::string::npos;
       at = zip.find("documenX", at + 1)) {
    // The eighth character, X, becomes 't'. Because the length is unchanged, every offset and
    // name-length field in the archive stays valid.
    zip[at + 7] = 't';
  }
  return refused("two parts of the same name", dir, "twice.docx", zip,
                 "it is damaged (two of its parts have the same name)");
}

// The central directory lists the relationships' bytes a second time, under the content
// types' name: the way zip bombs that inflate one stretch many times are made.
HostileFile parts_sharing_their_bytes(const fs::path& dir) {
  std::string zip = docx(document_xml(paragraph("shared")));
  std::size_t relationships = 0;
  // Only the local header's position is kept; the central visit is ignored. This call must run
  // before the next one, which uses the value.
  patch_headers(zip, "_rels/.rels", [&](std::string&, std::size_t at, bool central) {
    if (!central) relationships = at;
  });
  patch_headers(zip, "[Content_Types].xml", [&](std::string& z, std::size_t at, bool central) {
    // At 42 bytes into a central directory record lies the 4-byte offset of its local header.
    // Pointing the content types' record there makes both names read the relationships' bytes.
    if (central) z.replace(at + 42, 4, little_endian_32(static_cast<std::uint32_t>(relationships)));
  });
  return refused("two parts on the same bytes", dir, "overlapping.docx", zip,
                 "it is damaged (two of its parts share their bytes)");
}

HostileFile part_names_differing_in_case(const fs::path& dir) {
  std::vector<ZipEntry> parts = docx_entries(document_xml(paragraph("first")));
  // This name differs from word/document.xml only in case. The expected sentence is the same as
  // for an exact duplicate.
  parts.push_back({"Word/Document.XML", document_xml(paragraph("second"))});
  return refused("two parts whose names differ in case", dir, "cases.docx", zip_bytes(parts),
                 "it is damaged (two of its parts have the same name)");
}

HostileFile deeply_nested_elements(const fs::path& dir) {
  constexpr std::size_t kDepth = 200000;
  std::string body;
  // Seven bytes per level, 3 for "<a>" and 4 for "</a>", give 1,400,000 bytes. The extra 64 leave
  // room for the paragraph.
  body.reserve(kDepth * 7 + 64);
  for (std::size_t i = 0; i < kDepth; ++i) body += "<a>";
  body += paragraph("deep");
  for (std::size_t i = 0; i < kDepth; ++i) body += "</a>";
  return refused("200,000 nested elements", dir, "nested.docx", docx(document_xml(body)),
                 "it is damaged (its XML is nested too deeply)");
}

HostileFile truncated_zip(const fs::path& dir) {
  const std::string zip = docx(document_xml(paragraph("cut short")));
  // Keeping only the first half of the bytes drops the end of the archive.
  return refused("a truncated zip", dir, "truncated.docx", zip.substr(0, zip.size() / 2),
                 "it is damaged (it may have been cut short)");
}

HostileFile encrypted_zip(const fs::path& dir) {
  return refused("an encrypted zip", dir, "encrypted.docx",
                 zip_bytes(docx_entries(document_xml(paragraph("hidden"))), "password"),
                 "it is encrypted");
}

HostileFile legacy_word_document(const fs::path& dir) {
  // The signature is built with an explicit length of 8. Padding then sets the other 4088 bytes of
  // the 4096 to zero.
  std::string compound_file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  compound_file.resize(4096, '\0');
  return refused("a compound-file signature and nothing else", dir, "old.doc", compound_file,
                 "it is damaged (its storage structure is broken)");
}

HostileFile empty_text(const fs::path& dir) {
  return refused("a text of no bytes", dir, "empty.txt", "", "it is empty");
}

HostileFile binary_junk_text(const fs::path& dir) {
  // A fixed seed writes the same 65,536 bytes on every run. Each byte is the low 8 bits of one
  // 32-bit draw.
  std::mt19937 random(20240601);
  std::string junk(64 * 1024, '\0');
  for (char& byte : junk) byte = static_cast<char>(random());
  return refused("binary junk", dir, "junk.txt", junk,
                 "its character encoding could not be recognised");
}

HostileFile text_without_words(const fs::path& dir) {
  // The file can be read and the refusal is about its content, so the sentence drops the "Could
  // not read" form but still names only the file.
  return {"a text of numbers and punctuation",
          write_file(dir, "numbers.txt", "12 345 ... !!! 6789\n"),
          "numbers.txt holds no words to draw."};
}

HostileFile text_no_font_draws(const fs::path& dir) {
  // Vithkuqi letters, which no font of the setup covers; the byte-order mark names UTF-8.
  return {"a text in a script no installed font draws",
          write_file(dir, "undrawable.txt",
                     "\xEF\xBB\xBF\U00010570\U00010597\U000105A3 \U00010571\U00010598, "
                     "\U00010570\U00010597\U000105A3.\n"),
          "undrawable.txt: none of its words can be drawn with the installed fonts."};
}

HostileFile folder_named_text(const fs::path& dir) {
  // create_directory does not fail when the folder is already there. Nothing is written into it.
  fs::create_directory(dir / "folder.txt");
  return {"a folder named .txt", dir / "folder.txt",
          "Could not read folder.txt: it is a folder, not a file."};
}

HostileFile damaged_docx_with_non_ascii_name(const fs::path& dir) {
  // The name goes into the sentence exactly as the UTF-8 given.
  return refused("plain text named .docx, with a Chinese name", dir, "损坏的报告.docx",
                 "This is a note, not a document.", "it is not a DOCX document");
}

HostileFile junk_text_with_tcl_special_name(const fs::path& dir) {
  // The name holds Tcl's substitution characters: brackets, braces, dollar and semicolon. The
  // sentence quotes it verbatim, so any substitution along the way would change it.
  return refused("a text of no bytes named like Tcl code", dir, "b[exit 3]{c} $d;e.txt", "",
                 "it is empty");
}

#ifndef _WIN32
HostileFile pipe_named_text(const fs::path& dir) {
  const fs::path path = dir / "pipe.txt";
  // mkfifo also fails when pipe.txt already exists, so hostile_documents can be run only once per
  // folder.
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("could not make a named pipe");
  return {"a named pipe", path,
          "Could not read pipe.txt: it is not an ordinary file (it may be a pipe or a device)."};
}
#endif

// Every maker uses a different name, so all the files sit side by side in `dir`, made in the order
// listed. The named pipe exists only where _WIN32 is not defined.
std::vector<HostileFile> hostile_documents(const fs::path& dir) {
  return {
      honest_zip_bomb(dir),
      zip_bomb_declaring_small_sizes(dir),
      zip_declaring_a_huge_packed_size(dir),
      billion_laughs(dir),
      external_entity(dir),
      duplicate_part_names(dir),
      part_names_differing_in_case(dir),
      parts_sharing_their_bytes(dir),
      deeply_nested_elements(dir),
      truncated_zip(dir),
      encrypted_zip(dir),
      legacy_word_document(dir),
      empty_text(dir),
      binary_junk_text(dir),
      text_without_words(dir),
      text_no_font_draws(dir),
      folder_named_text(dir),
      damaged_docx_with_non_ascii_name(dir),
      junk_text_with_tcl_special_name(dir),
#ifndef _WIN32
      pipe_named_text(dir),
#endif
  };
}

HostileFile output_under_a_file(const fs::path& dir) {
  // plain_file is a regular file, and the returned path treats it as a folder.
  write_file(dir, "plain_file", "not a folder");
  return {"an output path under a regular file", dir / "plain_file" / "cloud.jpg",
          "Could not write cloud.jpg: the place it goes in is a file, not a folder."};
}

fs::path text_with_tcl_special_name(const fs::path& dir) {
  return write_file(dir, "a[set x 1]{b} $c;d.txt",
                    "Brackets and braces open Tcl scripts; dollars open Tcl variables. "
                    "Brackets, braces and dollars belong in names all the same.\n");
}

fs::path docx_with_non_ascii_name(const fs::path& dir) {
  // Chinese and English paragraphs, so both scripts must come through the DOCX reader.
  return write_file(dir, "报告.docx",
                    docx(document_xml(paragraph("季度报告：销售增长，利润增长，客户满意。") +
                                      paragraph("The quarterly report shows growth and growth."))));
}

fs::path folder_named_as_font(const fs::path& dir, const std::string& font_name) {
  const fs::path path = dir / platform::path_from_utf8(font_name);
  // Throws std::filesystem::filesystem_error if the folder cannot be made. An existing folder is
  // accepted.
  fs::create_directory(path);
  return path;
}

}  // namespace talvenor::testing
