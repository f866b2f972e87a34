#include "documents/word97/sector_chains.hpp"

#include <string>
#include <vector>

#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;
constexpr std::size_t kMiniSectorSize = 64;
constexpr const char* kBroken = "it is damaged (its storage structure is broken)";

std::uint32_t u32(const std::string& bytes, std::size_t at) {
  return base::little_endian_32(bytes.data() + at);
}

// One allocation table and the sectors (or mini sectors) it shares out, each to one chain.
class Allocation {
 public:
  Allocation(std::vector<std::uint32_t> next, std::uint64_t sectors)
      : next_(std::move(next)), taken_(static_cast<std::size_t>(sectors), false) {}

  // The sectors of the chain from `first`, taken for it; at least `size` bytes of sectors of
  // `sector_size` bytes.
  std::vector<std::uint32_t> take_chain(std::uint32_t first, std::uint64_t size,
                                        std::size_t sector_size) {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t sector = first; sector != kEndOfChain; sector = next_[sector]) {
      take(sector);
      require(sector < next_.size(), kBroken);
      chain.push_back(sector);
    }
    require(std::uint64_t{chain.size()} * sector_size >= size, kBroken);
    return chain;
  }

  // `sector` taken by a chain of its own making (the allocation table's own sectors).
  void take(std::uint32_t sector) {
    require(sector < taken_.size() && !taken_[sector], kBroken);
    taken_[sector] = true;
  }

  void set_table(std::vector<std::uint32_t> next) { next_ = std::move(next); }

 private:
  std::vector<std::uint32_t> next_;
  std::vector<bool> taken_;
};

class CompoundLayout {
 public:
  CompoundLayout(std::istream& in, std::uint64_t file_size) : in_(in), file_size_(file_size) {
    header_ = read_at(0, 512);
    const std::uint16_t shift = base::little_endian_16(header_.data() + 0x1E);
    require(shift == 9 || shift == 12, kBroken);
    sector_size_ = std::size_t{1} << shift;
    require(file_size >= sector_size_, kBroken);
    sectors_ = (file_size - sector_size_ + sector_size_ - 1) / sector_size_;
  }

  void check() {
    Allocation sectors({}, sectors_);
    sectors.set_table(allocation_table(sectors));
    const std::string directory =
        read_chain(sectors.take_chain(u32(header_, 0x30), 0, sector_size_));
    const std::uint64_t mini_table_size = std::uint64_t{u32(header_, 0x40)} * sector_size_;
    const std::string mini_table =
        read_chain(sectors.take_chain(u32(header_, 0x3C), mini_table_size, sector_size_));
    const std::uint32_t mini_cutoff = u32(header_, 0x38);
    std::vector<std::uint32_t> mini_next;
    for (std::size_t at = 0; at + 4 <= mini_table.size(); at += 4) {
      mini_next.push_back(u32(mini_table, at));
    }
    std::uint64_t mini_stream_size = 0;
    std::vector<std::uint64_t> mini_streams;  // directory offsets of the mini streams' entries
    for (std::size_t at = 0; at + kDirectoryEntrySize <= directory.size();
         at += kDirectoryEntrySize) {
      const auto type = static_cast<std::uint8_t>(directory[at + 66]);
      if (type != kStreamEntry && type != kRootEntry) continue;
      const std::uint64_t size = entry_size(directory, at);
      if (type == kStreamEntry && size < mini_cutoff) {
        mini_streams.push_back(at);
        continue;
      }
      if (type == kRootEntry) mini_stream_size = size;
      if (size > 0) sectors.take_chain(u32(directory, at + 116), size, sector_size_);
    }
    Allocation mini_sectors(std::move(mini_next),
                            (mini_stream_size + kMiniSectorSize - 1) / kMiniSectorSize);
    for (const std::uint64_t at : mini_streams) {
      const std::uint64_t size = entry_size(directory, static_cast<std::size_t>(at));
      if (size > 0) {
        mini_sectors.take_chain(u32(directory, static_cast<std::size_t>(at) + 116), size,
                                kMiniSectorSize);
      }
    }
  }

 private:
  // The FAT, its sectors listed by the header and the DIFAT chain, all taken in `sectors`.
  std::vector<std::uint32_t> allocation_table(Allocation& sectors) {
    const std::uint32_t fat_sectors = u32(header_, 0x2C);
    require(fat_sectors <= sectors_, kBroken);
    std::vector<std::uint32_t> listed;
    for (std::size_t i = 0; i < kHeaderFatEntries && listed.size() < fat_sectors; ++i) {
      listed.push_back(u32(header_, 0x4C + 4 * i));
    }
    const std::size_t per_difat_sector = sector_size_ / 4 - 1;
    for (std::uint32_t difat = u32(header_, 0x44); listed.size() < fat_sectors;) {
      sectors.take(difat);
      const std::string entries = read_sector(difat);
      for (std::size_t i = 0; i < per_difat_sector && listed.size() < fat_sectors; ++i) {
        listed.push_back(u32(entries, 4 * i));
      }
      difat = u32(entries, 4 * per_difat_sector);
    }
    // Entries past the file's last sector could only point outside it: they are not kept.
    std::vector<std::uint32_t> table;
    for (const std::uint32_t sector : listed) {
      sectors.take(sector);
      const std::string entries = read_sector(sector);
      for (std::size_t at = 0; at < entries.size() && table.size() < sectors_; at += 4) {
        table.push_back(u32(entries, at));
      }
    }
    return table;
  }

  std::uint64_t entry_size(const std::string& directory, std::size_t at) const {
    const std::uint64_t low = u32(directory, at + 120);
    // Version 3 files (512-byte sectors) keep 32-bit sizes; the high half may hold anything.
    return sector_size_ == 512 ? low : low | (std::uint64_t{u32(directory, at + 124)} << 32);
  }

  std::string read_chain(const std::vector<std::uint32_t>& chain) {
    std::string bytes;
    bytes.reserve(chain.size() * sector_size_);
    for (const std::uint32_t sector : chain) bytes += read_sector(sector);
    return bytes;
  }

  std::string read_sector(std::uint32_t sector) {
    return read_at((std::uint64_t{sector} + 1) * sector_size_, sector_size_);
  }

  // `size` bytes at `offset`; a last sector cut short reads as if padded with zeros.
  std::string read_at(std::uint64_t offset, std::size_t size) {
    require(offset < file_size_, kBroken);
    std::string bytes(size, '\0');
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(bytes.data(), static_cast<std::streamsize>(size));
    require(!in_.bad() && (in_.gcount() > 0 || size == 0), kBroken);
    return bytes;
  }

  std::istream& in_;
  std::uint64_t file_size_;
  std::string header_;
  std::size_t sector_size_ = 512;
  std::uint64_t sectors_ = 0;
};

}  // namespace

void check_sector_chains(std::istream& in, std::uint64_t file_size) {
  CompoundLayout(in, file_size).check();
}

}  // namespace talvenor::documents
