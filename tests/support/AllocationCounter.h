// Counts the allocations made on the calling thread while counting is on, by replacing
// the global operator new and delete of the test program. A test program includes this
// header in exactly one of its sources, since it defines those operators.

#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace alloc_count {

inline thread_local bool g_counting = false;
inline thread_local long g_allocations = 0;

inline void* Allocate(std::size_t size) {
  if (g_counting) {
    ++g_allocations;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

// The same without the exception: null when the memory is not there.
inline void* AllocateOrNull(std::size_t size) noexcept {
  if (g_counting) {
    ++g_allocations;
  }
  return std::malloc(size == 0 ? 1 : size);
}

// The number of allocations that `work` makes on this thread.
template <typename Work>
long CountAllocations(Work&& work) {
  g_allocations = 0;
  g_counting = true;
  work();
  g_counting = false;
  return g_allocations;
}

}  // namespace alloc_count

void* operator new(std::size_t size) {
  return alloc_count::Allocate(size);
}
void* operator new[](std::size_t size) {
  return alloc_count::Allocate(size);
}
// The non-throwing forms too (std::stable_sort's buffer comes from them): every form the
// program may pair with the replaced delete must take its memory from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return alloc_count::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return alloc_count::AllocateOrNull(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
