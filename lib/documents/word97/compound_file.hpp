#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::documents {

// One stream of a CompoundFile, read at any offset. Every failure is a DocumentProblem.
class CompoundStream {
 public:
  ~CompoundStream();
  CompoundStream(CompoundStream&& other) noexcept;
  CompoundStream& operator=(CompoundStream&&) = delete;
  CompoundStream(const CompoundStream&) = delete;
  CompoundStream& operator=(const CompoundStream&) = delete;

  std::uint64_t size() const { return size_; }

  // Fills `buffer` with the `size` bytes at `offset`; they must lie inside the stream.
  void read(std::uint64_t offset, char* buffer, std::size_t size) const;

 private:
  friend class CompoundFile;
  struct Item;
  CompoundStream(Item* item, std::uint64_t size) : item_(item), size_(size) {}

  Item* item_;
  std::uint64_t size_;
};

// An OLE compound file (the container of Word 97-2003 documents) opened for reading. A file
// whose sector chains loop or run past its end, or whose directory points outside it, is
// refused with a DocumentProblem.
class CompoundFile {
 public:
  explicit CompoundFile(const std::filesystem::path& path);
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // The stream named `name` at the top of the file, if there is one; names are compared
  // without regard to the case of ASCII letters.
  std::optional<CompoundStream> stream(std::string_view name) const;

 private:
  std::optional<int> top_item_index(std::string_view name) const;
  const std::vector<std::string>& top_item_names() const;

  struct File;
  std::unique_ptr<File> file_;
};

// Whether the file starts with the signature of a compound file.
bool starts_like_a_compound_file(const std::filesystem::path& path);

}  // namespace talvenor::documents
