/*
 * Opens a DOCX zip through libzip and reads its parts. The constructor refuses an empty file,
 * opens the archive without libzip's consistency check, and tells a zip cut short from a file that
 * is no zip. It then takes ownership of the source and checks that names are unique ignoring case
 * and that the layout is sound. find locates an entry ignoring case. ZipPartReader inflates one
 * entry, counting the inflated bytes against its budget.
 */
#include "documents/docx/zip_archive.hpp"

#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>

#include "base/ascii.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/docx/zip_file_source.hpp"
#include "documents/docx/zip_layout.hpp"

namespace talvenor::documents {
namespace {

// A clause for a person saying what libzip's error code means for the document.
std::string reason_for(int zip_error_code) {
  // Any code not listed falls back to "it is damaged".
  switch (zip_error_code) {
    case ZIP_ER_NOZIP:
      return "it is not a DOCX document";
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
      return "it is encrypted";
    case ZIP_ER_COMPNOTSUPP:
      return "it is packed with a compression method that cannot be read";
    case ZIP_ER_CRC:
      return "it is damaged (a checksum does not match)";
    case ZIP_ER_MULTIDISK:
      return "it is split across several disks";
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
      return "it could not be read to the end";
    default:
      return "it is damaged";
  }
}

// find ignores case, so "Word/Document.xml" beside "word/document.xml" would make a lookup
// ambiguous; such pairs are refused.
void check_names_are_unique(zip_t* archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::unordered_set<std::string> seen;
  for (zip_int64_t i = 0; i < count; ++i) {
    // ZIP_FL_ENC_RAW gives the name's bytes as stored, without converting their encoding.
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!name) throw DocumentProblem("it is damaged");
    if (!seen.insert(base::ascii_lowercase(name)).second) {
      throw DocumentProblem("it is damaged (two of its parts have the same name)");
    }
  }
}

// Checks for the zip local file header signature at the start of the file.
bool starts_like_a_zip(const std::filesystem::path& path) {
  std::ifstream in = open_input_file(path);
  char start[4] = {};
  in.read(start, sizeof start);
  return in.gcount() == 4 && std::memcmp(start, "PK\x03\x04", 4) == 0;
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) {
  ZipSource source = open_zip_file_source(path);
  zip_stat_t stat;
  if (zip_source_stat(source.get(), &stat) == 0) file_size_ = stat.size;
  // libzip opens a file of no bytes as an archive of no entries.
  if (file_size_ == 0) throw DocumentProblem(reason_for(ZIP_ER_NOZIP));
  zip_error_t error;
  zip_error_init(&error);
  // libzip's own consistency check refuses the archives whose two headers of an entry differ
  // in their times or extra fields, which Word reads: the layout is checked here instead.
  archive_.reset(zip_open_from_source(source.get(), ZIP_RDONLY, &error));
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  // A file that starts with a zip entry header but has no directory libzip can find is reported as
  // cut short rather than as not a DOCX.
  if (!archive_ && code == ZIP_ER_NOZIP && starts_like_a_zip(path)) {
    throw DocumentProblem("it is damaged (it may have been cut short)");
  }
  if (!archive_) throw DocumentProblem(reason_for(code));
  // The source is released only after a successful open, so on failure ZipSource still frees it.
  static_cast<void>(source.release());  // the archive owns it now
  check_names_are_unique(archive_.get());
  check_zip_layout(path, archive_.get());
}

std::optional<std::uint64_t> ZipArchive::find(std::string_view name) const {
  const std::string terminated(name);
  // zip_name_locate needs a null-terminated name, which a string_view need not be.
  const zip_int64_t index = zip_name_locate(archive_.get(), terminated.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  return static_cast<std::uint64_t>(index);
}

ZipPartReader::ZipPartReader(const ZipArchive& archive, std::uint64_t index, std::uint64_t budget)
    : file_(zip_fopen_index(archive.get(), index, 0)), budget_(budget) {
  if (!file_) throw DocumentProblem(reason_for(zip_error_code_zip(zip_get_error(archive.get()))));
}

std::size_t ZipPartReader::read(char* buffer, std::size_t size) {
  const zip_int64_t got = zip_fread(file_.get(), buffer, size);
  if (got < 0)
    throw DocumentProblem(reason_for(zip_error_code_zip(zip_file_get_error(file_.get()))));
  // The total runs across reads, so the read that crosses the budget throws. Example: budget 100,
  // reads of 64 and 64 bring the total to 128, and the second read throws.
  inflated_ += static_cast<std::uint64_t>(got);
  if (inflated_ > budget_) {
    throw DocumentProblem("it unpacks to more than " + size_in_words(budget_) +
                          ", more than can be read");
  }
  return static_cast<std::size_t>(got);
}

}  // namespace talvenor::documents
