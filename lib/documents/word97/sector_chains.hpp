#pragma once

#include <cstdint>
#include <istream>

namespace talvenor::documents {

// Walks every sector chain of the compound file open in `in` (`file_size` bytes): the master
// allocation table (DIFAT), the allocation table (FAT) it lists, the directory, the mini
// allocation table, the mini stream and each stream the directory names, and each stream's
// chain in the mini stream. Throws DocumentProblem when a chain loops, runs past the file or
// its table, ends before its stream does, or shares a sector with another chain. The walk
// visits each sector once at most: its time and memory grow with the file, whatever the
// chains say.
void check_sector_chains(std::istream& in, std::uint64_t file_size);

}  // namespace talvenor::documents
