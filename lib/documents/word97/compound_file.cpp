#include "documents/word97/compound_file.hpp"

#include <libolecf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "base/ascii.hpp"
#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"
#include "documents/word97/sector_chains.hpp"

namespace talvenor::documents {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                     0xA1, 0xB1, 0x1A, 0xE1};
constexpr const char* kBroken = "it is damaged (its storage structure is broken)";
constexpr std::size_t kHeaderSize = 512;

// The library reports failures through an error object that the caller must free.
class LibraryError {
 public:
  LibraryError() = default;
  ~LibraryError() {
    if (error_) libolecf_error_free(&error_);
  }
  LibraryError(const LibraryError&) = delete;
  LibraryError& operator=(const LibraryError&) = delete;

  libolecf_error_t** out() {
    if (error_) libolecf_error_free(&error_);
    return &error_;
  }

 private:
  libolecf_error_t* error_ = nullptr;
};

void free_item(libolecf_item_t* item) {
  LibraryError error;
  libolecf_item_free(&item, error.out());
}

using ItemHandle = std::unique_ptr<libolecf_item_t, decltype(&free_item)>;

// Paths reach the library in the system's own form: wide characters where the system's paths
// are wide, so that no name is squeezed through a narrow code page. A template, so that only
// the branch for this system's characters is compiled.
template <class Char>
int open_by_path(libolecf_file_t* file, const Char* path, libolecf_error_t** error) {
  if constexpr (std::is_same_v<Char, wchar_t>) {
#if defined(LIBOLECF_HAVE_WIDE_CHARACTER_TYPE)
    return libolecf_file_open_wide(file, path, LIBOLECF_OPEN_READ, error);
#else
    static_assert(sizeof(Char) == 0, "libolecf must be built with wide character paths here");
#endif
  } else {
    return libolecf_file_open(file, path, LIBOLECF_OPEN_READ, error);
  }
}

// The library makes a relative path absolute by its own rules and knows only the system's
// preferred separator (the backslash on Windows, where "/" separates too): it is given the path
// absolute and in the preferred form.
std::filesystem::path library_path(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  return absolute.make_preferred();
}

std::uint32_t header_32(const std::array<char, kHeaderSize>& header, std::size_t at) {
  return base::little_endian_32(header.data() + at);
}

// The library sizes its tables by the counts the header declares, however large. A count of
// sectors that the file cannot hold is a lie: refuse it before the library believes it. The
// library follows a chain that loops, or that strays into another stream's sectors, as far as
// its stream's size reaches, reading what is not the stream: every chain is walked first.
void check_storage_structure(const std::filesystem::path& path) {
  std::ifstream in = open_input_file(path);
  const std::uint64_t file_size = input_file_size(in);
  std::array<char, kHeaderSize> header{};
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.gcount() != static_cast<std::streamsize>(header.size())) throw DocumentProblem(kBroken);
  const std::uint16_t sector_shift = base::little_endian_16(header.data() + 0x1E);
  if (sector_shift != 9 && sector_shift != 12) throw DocumentProblem(kBroken);
  const std::uint64_t sectors_in_file = file_size >> sector_shift;
  std::uint64_t declared = 0;
  for (const std::size_t count_at : {0x28, 0x2C, 0x40, 0x48}) {  // directory, FAT, mini FAT, DIFAT
    declared += header_32(header, count_at);
  }
  if (declared > sectors_in_file) throw DocumentProblem(kBroken);
  check_sector_chains(in, file_size);
}

// The item's name in UTF-8; a name the library cannot give matches nothing.
std::string item_name(libolecf_item_t* item) {
  LibraryError error;
  std::size_t size = 0;
  if (libolecf_item_get_utf8_name_size(item, &size, error.out()) != 1 || size == 0) return {};
  std::string name(size, '\0');
  if (libolecf_item_get_utf8_name(item, reinterpret_cast<std::uint8_t*>(name.data()), size,
                                  error.out()) != 1) {
    return {};
  }
  name.resize(std::strlen(name.c_str()));
  return name;
}

}  // namespace

struct CompoundFile::File {
  libolecf_file_t* file = nullptr;
  bool open = false;
  ItemHandle root{nullptr, free_item};
  std::optional<std::vector<std::string>> names;  // of the root's items, in the library's order

  ~File() {
    root.reset();
    LibraryError error;
    if (open) libolecf_file_close(file, error.out());
    if (file) libolecf_file_free(&file, error.out());
  }
};

struct CompoundStream::Item {
  ItemHandle handle;
};

CompoundStream::~CompoundStream() { delete item_; }

CompoundStream::CompoundStream(CompoundStream&& other) noexcept
    : item_(other.item_), size_(other.size_) {
  other.item_ = nullptr;
}

void CompoundStream::read(std::uint64_t offset, char* buffer, std::size_t size) const {
  if (offset > size_ || size > size_ - offset) throw DocumentProblem(kBroken);
  LibraryError error;
  const ssize_t got = libolecf_stream_read_buffer_at_offset(
      item_->handle.get(), reinterpret_cast<std::uint8_t*>(buffer), size,
      static_cast<off64_t>(offset), error.out());
  if (got < 0 || static_cast<std::size_t>(got) != size) throw DocumentProblem(kBroken);
}

CompoundFile::CompoundFile(const std::filesystem::path& path) : file_(std::make_unique<File>()) {
  check_storage_structure(path);  // also gives a plain reason for a missing, unreadable or odd file
  LibraryError error;
  if (libolecf_file_initialize(&file_->file, error.out()) != 1) throw std::bad_alloc();
  if (open_by_path(file_->file, library_path(path).c_str(), error.out()) != 1) {
    throw DocumentProblem(kBroken);
  }
  file_->open = true;
  libolecf_item_t* root = nullptr;
  if (libolecf_file_get_root_item(file_->file, &root, error.out()) != 1 || !root) {
    throw DocumentProblem(kBroken);
  }
  file_->root.reset(root);
}

CompoundFile::~CompoundFile() = default;

std::optional<CompoundStream> CompoundFile::stream(std::string_view name) const {
  const std::optional<int> index = top_item_index(name);
  if (!index) return std::nullopt;
  LibraryError error;
  libolecf_item_t* found = nullptr;
  if (libolecf_item_get_sub_item(file_->root.get(), *index, &found, error.out()) != 1 || !found) {
    throw DocumentProblem(kBroken);
  }
  auto item = new CompoundStream::Item{ItemHandle(found, free_item)};
  CompoundStream stream(item, 0);
  std::uint32_t size = 0;
  if (libolecf_item_get_size(found, &size, error.out()) != 1) throw DocumentProblem(kBroken);
  stream.size_ = size;
  return stream;
}

// Names in a compound file are compared without regard to case, as the programs that write
// them do: some save "worddocument" or "1table". An exact match wins over a folded one.
std::optional<int> CompoundFile::top_item_index(std::string_view name) const {
  std::optional<int> folded;
  const std::vector<std::string>& names = top_item_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
    if (!folded && base::equal_ignoring_ascii_case(names[i], name)) folded = static_cast<int>(i);
  }
  return folded;
}

const std::vector<std::string>& CompoundFile::top_item_names() const {
  if (file_->names) return *file_->names;
  LibraryError error;
  int count = 0;
  if (libolecf_item_get_number_of_sub_items(file_->root.get(), &count, error.out()) != 1) {
    throw DocumentProblem(kBroken);
  }
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    libolecf_item_t* found = nullptr;
    if (libolecf_item_get_sub_item(file_->root.get(), i, &found, error.out()) != 1 || !found) {
      throw DocumentProblem(kBroken);
    }
    names.push_back(item_name(ItemHandle(found, free_item).get()));
  }
  file_->names = std::move(names);
  return *file_->names;
}

bool starts_like_a_compound_file(const std::filesystem::path& path) {
  std::ifstream in = open_input_file(path);
  std::array<char, kSignature.size()> start{};
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  return in.gcount() == static_cast<std::streamsize>(start.size()) &&
         std::memcmp(start.data(), kSignature.data(), start.size()) == 0;
}

}  // namespace talvenor::documents
