/*
 * Builds the bytes of a version 3 compound file holding given streams, each padded so that none
 * needs the mini stream. compound_file_bytes first sizes the FAT, and the DIFAT once more than 109
 * FAT sectors are needed, then lays out in sector order the FAT, the DIFAT, the directory and the
 * streams, writing FAT chains and directory entries as it goes. The returned offsets let a test
 * rewrite FAT entries through set_next_sector or damage directory entries in place.
 */
#include "compound_file_builder.hpp"

#include <algorithm>
#include <stdexcept>

namespace talvenor::documents::testing {
namespace {

constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::size_t kFatSectorsInHeader = 109;
// Of a DIFAT sector's 128 slots, the last links onward, leaving 127 for FAT sector numbers.
constexpr std::size_t kFatSectorsInDifatSector = kSectorSize / 4 - 1;  // and the next one's
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

void put_16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void put_32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Rounds up: 4096 bytes take 8 sectors, 4097 take 9.
std::size_t sectors_for(std::size_t size) { return (size + kSectorSize - 1) / kSectorSize; }

// A directory entry: an ASCII name as UTF-16LE, a type, the right sibling, the child.
std::string directory_entry(const std::string& name, std::uint8_t type, std::uint32_t right,
                            std::uint32_t child, std::uint32_t start, std::uint32_t size) {
  std::string entry(kDirectoryEntrySize, '\0');
  // Each ASCII byte goes to an even position with a zero after it, its UTF-16LE form; the length
  // at 64 counts bytes with the terminating zero, 22 for "Root Entry". The left sibling is always
  // empty and the size's high half, bytes 124 to 127, stays zero.
  for (std::size_t i = 0; i < name.size(); ++i) entry[2 * i] = name[i];
  put_16(entry, 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
  entry[66] = static_cast<char>(type);
  entry[67] = 1;  // black
  put_32(entry, 68, kNoStream);
  put_32(entry, 72, right);
  put_32(entry, 76, child);
  put_32(entry, 116, start);
  put_32(entry, 120, size);
  return entry;
}

// Siblings are kept in a binary tree ordered by name length, then by the upper-case name:
// a chain of right siblings in that order is such a tree.
bool comes_before(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  std::string upper_a = a, upper_b = b;
  std::transform(upper_a.begin(), upper_a.end(), upper_a.begin(), ::toupper);
  std::transform(upper_b.begin(), upper_b.end(), upper_b.begin(), ::toupper);
  return upper_a < upper_b;
}

}  // namespace

void CompoundFileBytes::set_next_sector(std::uint32_t sector, std::uint32_t next) {
  // FAT sectors follow the header one after another, so the entry of sector n lies 4n bytes after
  // fat_offset, for any sector the FAT covers.
  put_32(bytes, fat_offset + 4 * sector, next);
}

CompoundFileBytes compound_file_bytes(const std::vector<CompoundStreamPlan>& streams) {
  std::vector<std::string> data;
  std::size_t stream_sectors = 0;
  for (const auto& stream : streams) {
    std::string bytes = stream.bytes;
    // Padding to 4096 puts every stream at or above the header's cutoff, so no mini FAT is
    // written.
    if (bytes.size() < kMiniStreamCutoff) bytes.resize(kMiniStreamCutoff, '\0');
    stream_sectors += sectors_for(bytes.size());
    data.push_back(std::move(bytes));
  }
  // One entry per stream plus the root, four to a sector: three streams take one sector, four take
  // two.
  const std::size_t directory_sectors = sectors_for((streams.size() + 1) * kDirectoryEntrySize);
  // The header lists the first FAT sectors; DIFAT sectors after the FAT list the others.
  std::size_t fat_sectors = 1, difat_sectors = 0;
  const auto difat_sectors_for = [](std::size_t fat) {
    if (fat <= kFatSectorsInHeader) return std::size_t{0};
    return (fat - kFatSectorsInHeader + kFatSectorsInDifatSector - 1) / kFatSectorsInDifatSector;
  };
  // Each FAT sector maps 128 sectors and must map itself, the DIFAT sectors and everything after
  // them; a new FAT sector can call for a DIFAT sector, so both are recomputed until the FAT
  // covers all. 110 FAT sectors need (110 - 109 + 126) / 127 = 1 DIFAT sector.
  while (fat_sectors * (kSectorSize / 4) <
         fat_sectors + difat_sectors + directory_sectors + stream_sectors) {
    ++fat_sectors;
    difat_sectors = difat_sectors_for(fat_sectors);
  }

  CompoundFileBytes file;
  // The header sector is not numbered: sector n starts at byte 512 * (n + 1), so FAT sector i is
  // sector i.
  file.bytes.assign(kSectorSize, '\0');
  std::string fat(fat_sectors * kSectorSize, '\xFF');  // every entry free
  // Links count sectors from first on, the last ending in kEndOfChain; a count of 0 writes
  // nothing.
  auto chain = [&](std::uint32_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      put_32(fat, 4 * (first + i), i + 1 < count ? first + i + 1 : kEndOfChain);
    }
  };
  for (std::uint32_t i = 0; i < fat_sectors; ++i) put_32(fat, 4 * i, kFatSector);
  for (std::size_t i = 0; i < difat_sectors; ++i) put_32(fat, 4 * (fat_sectors + i), kDifatSector);
  const auto directory_start = static_cast<std::uint32_t>(fat_sectors + difat_sectors);
  chain(directory_start, directory_sectors);

  std::vector<std::size_t> order(streams.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return comes_before(streams[a].name, streams[b].name);
  });
  std::vector<std::uint32_t> right(streams.size(), kNoStream);
  // Entry 0 is the root, so stream i is directory entry i + 1. For streams named "b" and "a",
  // order is 1, 0: the root's child is entry 2, and "a" has "b" as its right sibling.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    right[order[i]] = static_cast<std::uint32_t>(order[i + 1] + 1);
  }
  // The root owns no mini stream, so its start is kEndOfChain and its size 0.
  std::string directory = directory_entry("Root Entry", 5, kNoStream,
                                          order.empty() ? kNoStream : order[0] + 1, kEndOfChain, 0);
  auto next = static_cast<std::uint32_t>(directory_start + directory_sectors);
  for (std::size_t i = 0; i < streams.size(); ++i) {
    // Streams keep the order given, placed one after another from the first sector after the
    // directory, however their names sort.
    directory += directory_entry(streams[i].name, 2, right[i], kNoStream, next,
                                 static_cast<std::uint32_t>(data[i].size()));
    file.first_sector_of_stream.push_back(next);
    chain(next, sectors_for(data[i].size()));
    next += static_cast<std::uint32_t>(sectors_for(data[i].size()));
  }
  directory.resize(directory_sectors * kSectorSize, '\0');

  std::string& header = file.bytes;
  header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  put_16(header, 0x18, 0x003E);
  put_16(header, 0x1A, 0x0003);
  put_16(header, 0x1C, 0xFFFE);
  put_16(header, 0x1E, 9);  // 512-byte sectors
  put_16(header, 0x20, 6);  // 64-byte mini sectors
  put_32(header, 0x2C, static_cast<std::uint32_t>(fat_sectors));
  put_32(header, 0x30, directory_start);
  put_32(header, 0x38, kMiniStreamCutoff);
  put_32(header, 0x3C, kEndOfChain);
  // The first DIFAT sector, when there is one, directly follows the last FAT sector.
  put_32(header, 0x44, difat_sectors > 0 ? static_cast<std::uint32_t>(fat_sectors) : kEndOfChain);
  put_32(header, 0x48, static_cast<std::uint32_t>(difat_sectors));
  // The header's own list names FAT sectors 0 to 108 by their own numbers; unused slots are free.
  for (std::size_t i = 0; i < kFatSectorsInHeader; ++i) {
    put_32(header, 0x4C + 4 * i, i < fat_sectors ? static_cast<std::uint32_t>(i) : kFreeSector);
  }
  file.fat_offset = file.bytes.size();
  file.bytes += fat;
  std::string difat(difat_sectors * kSectorSize, '\xFF');
  // FAT sectors past the header's 109 fill DIFAT sectors 127 at a time: sector 109 is slot 0 of
  // DIFAT sector 0, sector 236 slot 0 of DIFAT sector 1.
  for (std::size_t i = kFatSectorsInHeader; i < fat_sectors; ++i) {
    const std::size_t entry = i - kFatSectorsInHeader;
    const std::size_t sector = entry / kFatSectorsInDifatSector;
    put_32(difat, sector * kSectorSize + 4 * (entry % kFatSectorsInDifatSector),
           static_cast<std::uint32_t>(i));
  }
  for (std::size_t sector = 0; sector < difat_sectors; ++sector) {
    const bool last = sector + 1 == difat_sectors;
    put_32(difat, sector * kSectorSize + kSectorSize - 4,
           last ? kEndOfChain : static_cast<std::uint32_t>(fat_sectors + sector + 1));
  }
  file.bytes += difat;
  file.directory_offset = file.bytes.size();
  file.bytes += directory;
  for (std::string& bytes : data) {
    // Each stream is padded to whole sectors so the next starts where its chain says.
    bytes.resize(sectors_for(bytes.size()) * kSectorSize, '\0');
    file.bytes += bytes;
  }
  return file;
}

}  // namespace talvenor::documents::testing
