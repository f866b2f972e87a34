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
  const auto begin = reinterpret_cast<std::uintptr_t>(start) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes + page - 1) / page * page;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}
#else
void commit_before_writing(void*, std::size_t) {}
#endif

}  // namespace talvenor::platform
