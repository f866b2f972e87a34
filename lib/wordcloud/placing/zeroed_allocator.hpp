#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace talvenor::wordcloud {

// Memory from calloc, whose elements start as zero bytes without being written: a large block
// comes as fresh pages from the system, so the parts of it never touched cost nothing. For
// trivial types only, whose all-zero bytes are their zero value.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (void* memory = std::calloc(count, sizeof(T))) return static_cast<T*>(memory);
    throw std::bad_alloc();
  }
  void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

  // Value-initialisation leaves calloc's zeros in place; any other construction is as usual.
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(static_cast<Args&&>(args)...);
  }

  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) = default;
};

}  // namespace talvenor::wordcloud
