#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvenor::documents::testing {

struct CompoundStreamPlan {
  std::string name;
  std::string bytes;  // padded with zeros to 4096 bytes, so that no stream is a mini stream
};

// The sectors of a version 3 compound file (512-byte sectors): the header, then the FAT, the
// directory and each stream in order. `fat_entry_offset` and `directory_entry_offset` let a
// test damage the file where it means to.
struct CompoundFileBytes {
  std::string bytes;
  std::vector<std::uint32_t> first_sector_of_stream;  // in the order given
  std::size_t fat_offset = 0;                         // of FAT entry 0 in `bytes`
  std::size_t directory_offset = 0;                   // of directory entry 0 in `bytes`

  // Sets the FAT entry of `sector` (the sector that follows it in its chain).
  void set_next_sector(std::uint32_t sector, std::uint32_t next);
};

inline constexpr std::size_t kSectorSize = 512;
inline constexpr std::size_t kDirectoryEntrySize = 128;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

CompoundFileBytes compound_file_bytes(const std::vector<CompoundStreamPlan>& streams);

}  // namespace talvenor::documents::testing
