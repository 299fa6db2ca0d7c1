/*
 * Hands out frame blocks from free lists by size class, and from the heap when the list is empty,
 * the frame is too large or there is no pool. take() records the pool in the block's header and
 * counts the block as out; give() reads that header to return it. Whichever of retire() and give()
 * finds the pool retired with nothing out deletes it.
 */
#include "engine/routine/FramePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define COURTLINE_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COURTLINE_POISONS 1
#endif
#endif
#if defined(COURTLINE_POISONS)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {
// A frame kept on a free list is out of bounds to the sanitizer, so a use after its routine
// ended is still caught.
void poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t size) {
#if defined(COURTLINE_POISONS)
  ASAN_POISON_MEMORY_REGION(at, size);
#endif
}
void unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t size) {
#if defined(COURTLINE_POISONS)
  ASAN_UNPOISON_MEMORY_REGION(at, size);
#endif
}
}  // namespace

void* FramePool::take(FramePool* pool, std::size_t size) {
  // With a 16-byte header, 100 bytes give (100 + 15) / 64 = class 1, a 128-byte block. give() must
  // get the same size to find the same class.
  const std::size_t c = classOf(size);
  Header* block = nullptr;
  if (pool && c < kClasses && pool->free_[c]) {
    block = pool->free_[c];
    unpoison(block + 1, (c + 1) * kGrain - sizeof(Header));
    pool->free_[c] = block->next;
  } else {
    block = static_cast<Header*>(::operator new((c + 1) * kGrain));
  }
  block->pool = pool;
  block->next = nullptr;
  if (pool) ++pool->outstanding_;
  return block + 1;
}

void FramePool::give(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  Header* block = static_cast<Header*>(frame) - 1;
  FramePool* pool = block->pool;
  const std::size_t c = classOf(size);
  if (!pool) return ::operator delete(block);
  --pool->outstanding_;
  if (pool->retired_ || c >= kClasses) {
    ::operator delete(block);
    if (pool->retired_ && pool->outstanding_ == 0) delete pool;
    return;
  }
  block->next = pool->free_[c];
  pool->free_[c] = block;
  // The header stays readable, since the free list runs through it.
  poison(block + 1, (c + 1) * kGrain - sizeof(Header));
}

void FramePool::retire() noexcept {
  retired_ = true;
  if (outstanding_ == 0) delete this;
}

FramePool::~FramePool() {
  for (std::size_t c = 0; c < kClasses; ++c)
    for (Header* block = free_[c]; block;) {
      Header* next = block->next;
      unpoison(block + 1, (c + 1) * kGrain - sizeof(Header));
      ::operator delete(block);
      block = next;
    }
}

}  // namespace engine
