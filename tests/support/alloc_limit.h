// Running out of memory on demand: while a TFailLargeAllocations lives,
// every operator new of at least the given size throws std::bad_alloc, as a
// process under a memory limit would see on its large allocations.
//
// This header replaces the program's operator new and delete, so include it
// in exactly one source file of a test program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tavix_test {

inline std::atomic<std::size_t> g_uFailFromBytes{SIZE_MAX};

class TFailLargeAllocations {
public:
  explicit TFailLargeAllocations(std::size_t p_uFromBytes) { g_uFailFromBytes = p_uFromBytes; }
  ~TFailLargeAllocations() { g_uFailFromBytes = SIZE_MAX; }
  TFailLargeAllocations(const TFailLargeAllocations&) = delete;
  TFailLargeAllocations& operator=(const TFailLargeAllocations&) = delete;
};

inline void* lpAllocate(std::size_t p_uBytes) {
  if (p_uBytes >= g_uFailFromBytes.load(std::memory_order_relaxed)) return nullptr;
  return std::malloc(p_uBytes != 0 ? p_uBytes : 1);
}

}  // namespace tavix_test

// Every form that pairs with malloc and free, so the sanitizer sees matching
// allocation and release (the aligned forms stay the library's own).
void* operator new(std::size_t p_uBytes) {
  if (void* lp = tavix_test::lpAllocate(p_uBytes)) return lp;
  throw std::bad_alloc();
}
void* operator new[](std::size_t p_uBytes) {
  if (void* lp = tavix_test::lpAllocate(p_uBytes)) return lp;
  throw std::bad_alloc();
}
void* operator new(std::size_t p_uBytes, const std::nothrow_t&) noexcept { return tavix_test::lpAllocate(p_uBytes); }
void* operator new[](std::size_t p_uBytes, const std::nothrow_t&) noexcept { return tavix_test::lpAllocate(p_uBytes); }
void operator delete(void* p_lp) noexcept { std::free(p_lp); }
void operator delete[](void* p_lp) noexcept { std::free(p_lp); }
void operator delete(void* p_lp, std::size_t) noexcept { std::free(p_lp); }
void operator delete[](void* p_lp, std::size_t) noexcept { std::free(p_lp); }
void operator delete(void* p_lp, const std::nothrow_t&) noexcept { std::free(p_lp); }
void operator delete[](void* p_lp, const std::nothrow_t&) noexcept { std::free(p_lp); }
