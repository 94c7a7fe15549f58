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
