#pragma once

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "documents/docx/docx_budget.hpp"

namespace talvenor::documents {

// A zip archive opened for reading, its part names checked to be unique without regard to
// case and its layout checked (check_zip_layout). Every failure is a DocumentProblem saying
// what is wrong with the file.
class ZipArchive {
 public:
  explicit ZipArchive(const std::filesystem::path& path);

  // The index of the part named `name` (compared without regard to case), if there is one.
  std::optional<std::uint64_t> find(std::string_view name) const;

  zip_t* get() const { return archive_.get(); }
  std::uint64_t file_size() const { return file_size_; }

 private:
  struct Discarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
  };
  std::unique_ptr<zip_t, Discarder> archive_;
  std::uint64_t file_size_ = 0;
};

// Reads one part of a ZipArchive as it inflates, refusing to inflate more than `budget`
// bytes (the DOCX inflation budget unless a test asks for less). libzip trusts the sizes an archive
// declares, so the bytes are counted as they come out.
class ZipPartReader {
 public:
  ZipPartReader(const ZipArchive& archive, std::uint64_t index,
                std::uint64_t budget = kDocxInflationBudget);

  // Fills `buffer` with the next bytes of the part; returns how many, 0 at its end.
  std::size_t read(char* buffer, std::size_t size);

 private:
  struct Closer {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
  };
  std::unique_ptr<zip_file_t, Closer> file_;
  std::uint64_t budget_;
  std::uint64_t inflated_ = 0;
};

}  // namespace talvenor::documents
