/*
 * Prefaults a memory range with madvise(MADV_POPULATE_WRITE) where that flag exists, and does
 * nothing elsewhere.
 */
#include "platform/fresh_memory.hpp"

#include <cstdint>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace talvenor::platform {

#if defined(MADV_POPULATE_WRITE)
void commit_before_writing(void* start, std::size_t bytes) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (page == 0 || bytes == 0) return;
  // Committing a page already in use changes nothing in it.
  const std::uintptr_t into_page = reinterpret_cast<std::uintptr_t>(start) % page;
  char* const begin = static_cast<char*>(start) - into_page;
  // The range is widened to whole pages. With 4096-byte pages, a start 100 bytes into a page and
  // 5000 bytes give 100 + 5000 + 4095 = 9195, rounded down to 8192: two pages.
  const std::uintptr_t length = (into_page + bytes + page - 1) / page * page;
  madvise(begin, length, MADV_POPULATE_WRITE);
}
#else
void commit_before_writing(void*, std::size_t) {}
#endif

}  // namespace talvenor::platform
