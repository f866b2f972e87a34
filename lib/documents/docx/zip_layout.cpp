#include "documents/docx/zip_layout.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"

namespace talvenor::documents {
namespace {

constexpr const char* kCutShort = "it is damaged (it may have been cut short)";
constexpr const char* kDisagreeing = "it is damaged (the two headers of one of its parts disagree)";
constexpr const char* kOverlapping = "it is damaged (two of its parts share their bytes)";
constexpr const char* kDamaged = "it is damaged";

constexpr std::size_t kEndRecordSize = 22, kZip64LocatorSize = 20, kZip64EndRecordSize = 56;
constexpr std::size_t kCentralHeaderSize = 46, kLocalHeaderSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint32_t kInZip64Field = 0xFFFFFFFF;
constexpr std::uint16_t kZip64FieldId = 0x0001;
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
// A comment may hold the signature of an end record; a few are looked past, not thousands.
constexpr int kEndRecordsTried = 16;

std::uint16_t u16(std::string_view bytes, std::size_t at) {
  return base::little_endian_16(bytes.data() + at);
}
std::uint32_t u32(std::string_view bytes, std::size_t at) {
  return base::little_endian_32(bytes.data() + at);
}
std::uint64_t u64(std::string_view bytes, std::size_t at) {
  return u32(bytes, at) | (std::uint64_t{u32(bytes, at + 4)} << 32);
}

// The file read at any offset through a window of its bytes, so that walking the central
// directory, and the local headers in the order they lie, reads each stretch once.
class FileBytes {
 public:
  explicit FileBytes(const std::filesystem::path& path)
      : in_(open_input_file(path)), size_(input_file_size(in_)) {}

  std::uint64_t size() const { return size_; }

  // The `count` bytes at `offset`; DocumentProblem when the file ends first.
  std::string_view at(std::uint64_t offset, std::size_t count) {
    if (offset > size_ || count > size_ - offset) throw DocumentProblem(kCutShort);
    if (offset < window_start_ || offset + count > window_start_ + window_.size()) {
      window_start_ = offset;
      window_.resize(static_cast<std::size_t>(
          std::min<std::uint64_t>(std::max(count, kWindow), size_ - offset)));
      in_.clear();
      in_.seekg(static_cast<std::streamoff>(offset));
      in_.read(window_.data(), static_cast<std::streamsize>(window_.size()));
      if (in_.gcount() != static_cast<std::streamsize>(window_.size())) {
        throw DocumentProblem("it could not be read to the end");
      }
    }
    return std::string_view(window_).substr(static_cast<std::size_t>(offset - window_start_),
                                            count);
  }

 private:
  static constexpr std::size_t kWindow = std::size_t{1} << 16;
  std::ifstream in_;
  std::uint64_t size_;
  std::uint64_t window_start_ = 0;
  std::string window_;
};

struct CentralDirectory {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

struct Entry {
  std::string name;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t packed = 0;
  std::uint64_t unpacked = 0;
  std::uint64_t local_offset = 0;
};

// Sets those of `values` that hold 0xFFFFFFFF from the Zip64 field among `extra`, in the order
// the field keeps them. A field too short, or extra fields that do not parse, leave them so.
void read_zip64_values(std::string_view extra, std::initializer_list<std::uint64_t*> values) {
  for (std::size_t at = 0; extra.size() - at >= 4;) {
    const std::uint16_t id = u16(extra, at), size = u16(extra, at + 2);
    if (size > extra.size() - at - 4) return;
    if (id == kZip64FieldId) {
      std::size_t field = at + 4;
      for (std::uint64_t* value : values) {
        if (*value != kInZip64Field) continue;
        if (field + 8 > at + 4 + size) return;
        *value = u64(extra, field);
        field += 8;
      }
      return;
    }
    at += 4 + size;
  }
}

// The directory that the end record at `at` names, when the record and its Zip64 records make
// sense; none when they do not.
std::optional<CentralDirectory> directory_of_end_record(FileBytes& file, std::uint64_t at) {
  const std::string end(file.at(at, kEndRecordSize));
  if (at + kEndRecordSize + u16(end, 20) > file.size()) return std::nullopt;
  CentralDirectory directory{u32(end, 16), u32(end, 12)};
  std::uint64_t directory_end = at;
  if (at >= kZip64LocatorSize) {
    const std::string_view locator = file.at(at - kZip64LocatorSize, kZip64LocatorSize);
    if (locator.substr(0, 4) == "PK\x06\x07") {
      const std::uint64_t record_at = u64(locator, 8);
      if (record_at > file.size() || file.size() - record_at < kZip64EndRecordSize) {
        return std::nullopt;
      }
      const std::string_view record = file.at(record_at, kZip64EndRecordSize);
      if (record.substr(0, 4) != "PK\x06\x06") return std::nullopt;
      directory = {u64(record, 48), u64(record, 40)};
      directory_end = record_at;
    }
  }
  if (directory.offset > directory_end || directory.size > directory_end - directory.offset) {
    return std::nullopt;
  }
  return directory;
}

// The central directory's entries as libzip lists them: the same names and packed sizes in
// the same order; none when this directory is not the one libzip read.
std::optional<std::vector<Entry>> entries_listed_by_libzip(FileBytes& file,
                                                           const CentralDirectory& directory,
                                                           zip_t* archive) {
  const auto count = static_cast<std::uint64_t>(zip_get_num_entries(archive, 0));
  std::vector<Entry> entries;
  for (std::uint64_t at = directory.offset; at < directory.offset + directory.size;) {
    if (entries.size() == count || directory.offset + directory.size - at < kCentralHeaderSize) {
      return std::nullopt;
    }
    const std::string header(file.at(at, kCentralHeaderSize));
    if (header.substr(0, 4) != "PK\x01\x02") return std::nullopt;
    const std::size_t name_size = u16(header, 28), extra_size = u16(header, 30);
    Entry entry{
        {}, u16(header, 10), u32(header, 16), u32(header, 20), u32(header, 24), u32(header, 42)};
    entry.name = file.at(at + kCentralHeaderSize, name_size);
    read_zip64_values(file.at(at + kCentralHeaderSize + name_size, extra_size),
                      {&entry.unpacked, &entry.packed, &entry.local_offset});
    zip_stat_t stat;
    zip_stat_init(&stat);
    const char* listed_name = zip_get_name(archive, entries.size(), ZIP_FL_ENC_RAW);
    if (!listed_name || entry.name != listed_name ||
        zip_stat_index(archive, entries.size(), ZIP_FL_UNCHANGED, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_COMP_SIZE) || stat.comp_size != entry.packed) {
      return std::nullopt;
    }
    at += kCentralHeaderSize + name_size + extra_size + u16(header, 32);
    entries.push_back(std::move(entry));
  }
  if (entries.size() != count) return std::nullopt;
  return entries;
}

struct Listing {
  CentralDirectory directory;
  std::vector<Entry> entries;
};

// The central directory libzip read, found as libzip finds it: by an end record in the last
// bytes of the file.
Listing central_listing(FileBytes& file, zip_t* archive) {
  const std::uint64_t tail_size =
      std::min<std::uint64_t>(file.size(), kLongestComment + kEndRecordSize + kZip64LocatorSize);
  const std::uint64_t tail_start = file.size() - tail_size;
  const std::string tail(file.at(tail_start, static_cast<std::size_t>(tail_size)));
  int tried = 0;
  for (std::size_t at = tail.rfind("PK\x05\x06");
       at != std::string::npos && tried < kEndRecordsTried;
       at = at == 0 ? std::string::npos : tail.rfind("PK\x05\x06", at - 1)) {
    if (tail.size() - at < kEndRecordSize) continue;
    ++tried;
    const std::optional<CentralDirectory> directory =
        directory_of_end_record(file, tail_start + at);
    if (!directory) continue;
    std::optional<std::vector<Entry>> entries = entries_listed_by_libzip(file, *directory, archive);
    if (entries) return {*directory, std::move(*entries)};
  }
  throw DocumentProblem(kDamaged);
}

// Whether a value of the local header says what the central one does: a value written after
// the data (in a data descriptor) may be left 0 before it.
bool local_value_agrees(std::uint64_t local, std::uint64_t central, bool described_after) {
  return local == central || (described_after && local == 0);
}

// A size left in a Zip64 field that the local header's extra fields do not hold is unknown
// there, which is no disagreement.
bool local_size_agrees(std::uint64_t local, std::uint64_t central, bool described_after) {
  return local == kInZip64Field || local_value_agrees(local, central, described_after);
}

// Checks the local header of `entry` against its central one and returns where its data ends.
std::uint64_t check_local_header(FileBytes& file, const Entry& entry,
                                 std::uint64_t directory_offset) {
  if (entry.local_offset > directory_offset ||
      directory_offset - entry.local_offset < kLocalHeaderSize) {
    throw DocumentProblem(kCutShort);
  }
  const std::string header(file.at(entry.local_offset, kLocalHeaderSize));
  if (header.substr(0, 4) != "PK\x03\x04") throw DocumentProblem(kDisagreeing);
  const std::size_t name_size = u16(header, 26), extra_size = u16(header, 28);
  const std::uint64_t data_start = entry.local_offset + kLocalHeaderSize + name_size + extra_size;
  if (data_start > directory_offset || entry.packed > directory_offset - data_start) {
    throw DocumentProblem(kCutShort);
  }
  std::uint64_t packed = u32(header, 18), unpacked = u32(header, 22);
  read_zip64_values(file.at(entry.local_offset + kLocalHeaderSize + name_size, extra_size),
                    {&unpacked, &packed});
  const bool described_after = (u16(header, 6) & kDataDescriptorFlag) != 0;
  if (file.at(entry.local_offset + kLocalHeaderSize, name_size) != entry.name ||
      u16(header, 8) != entry.method ||
      !local_value_agrees(u32(header, 14), entry.crc, described_after) ||
      !local_size_agrees(packed, entry.packed, described_after) ||
      !local_size_agrees(unpacked, entry.unpacked, described_after)) {
    throw DocumentProblem(kDisagreeing);
  }
  return data_start + entry.packed;
}

}  // namespace

void check_zip_layout(const std::filesystem::path& path, zip_t* archive) {
  FileBytes file(path);
  Listing listing = central_listing(file, archive);
  std::vector<Entry>& entries = listing.entries;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.local_offset < b.local_offset; });
  // Two entries at one offset are found before either's header is compared with its own.
  const auto same_offset = std::adjacent_find(
      entries.begin(), entries.end(),
      [](const Entry& a, const Entry& b) { return a.local_offset == b.local_offset; });
  if (same_offset != entries.end()) throw DocumentProblem(kOverlapping);
  std::uint64_t previous_end = 0;
  for (const Entry& entry : entries) {
    if (entry.local_offset < previous_end) throw DocumentProblem(kOverlapping);
    previous_end = check_local_header(file, entry, listing.directory.offset);
  }
}

}  // namespace talvenor::documents
