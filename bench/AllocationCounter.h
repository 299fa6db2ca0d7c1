#pragma once
// Counts every heap allocation of the benchmark process, so a benchmark can report how many a
// steady frame makes. Include it from exactly one file of each benchmark executable. It replaces
// the C allocator (malloc, calloc, realloc and the aligned forms), which the physics library and
// every form of operator new (single and array, throwing and nothrow, plain and over-aligned)
// reach, so no allocation can slip past the count. Under a sanitizer, whose allocator must stay
// in place, only operator new is counted.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocations{0};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountsInNew = true;
#else
inline constexpr bool kCountsInNew = false;
#endif

inline void* allocate(std::size_t size) {
  if (kCountsInNew) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
inline void* allocateAligned(std::size_t size, std::align_val_t align) {
  if (kCountsInNew) allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = std::max(std::size_t(align), sizeof(void*));
  const std::size_t rounded = (size + a - 1) / a * a;  // aligned_alloc wants a multiple
  return std::aligned_alloc(a, rounded ? rounded : a);
}
inline void* orThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__)
// The C library's own allocator under its internal names; the names below replace the public
// ones for the whole process.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(align, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif

// malloc-backed; g++ cannot see that the pairs match once all of them are replaced.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return bench::orThrow(bench::allocate(size)); }
void* operator new[](std::size_t size) { return bench::orThrow(bench::allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return bench::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return bench::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return bench::orThrow(bench::allocateAligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return bench::orThrow(bench::allocateAligned(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return bench::allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return bench::allocateAligned(size, align);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
