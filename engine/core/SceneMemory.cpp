#include "engine/core/SceneMemory.h"

#include <algorithm>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(at, bytes) ((void)(at), (void)(bytes))
#define ASAN_UNPOISON_MEMORY_REGION(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace engine {

// Under the address sanitizer a block that is not handed out is poisoned, so a read or write
// through a pointer kept past its object's end is still caught while the block waits.

void SceneMemory::release() {
  if (--owners_ == 0) delete this;
}

SceneMemory::~SceneMemory() {
  for (const Chunk& chunk : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk.at, chunk.bytes);
    ::operator delete(chunk.at, std::align_val_t{kGrain});
  }
}

void* SceneMemory::allocate(std::size_t bytes, std::size_t align) {
  if (bytes > kLargest || align > kGrain) return ::operator new(bytes, std::align_val_t{align});
  const std::size_t index = (std::max<std::size_t>(bytes, 1) - 1) / kGrain;
  const std::size_t length = (index + 1) * kGrain;
  Size& size = sizes_[index];
  void* block;
  if (!size.free.empty()) {
    block = size.free.back();
    size.free.pop_back();
  } else {
    if (std::size_t(size.end - size.next) < length) {
      const std::size_t chunkBytes = std::clamp(length * 128, kSmallestChunk, kLargestChunk);
      chunks_.reserve(chunks_.size() + 1);
      auto* chunk =
          static_cast<std::byte*>(::operator new(chunkBytes, std::align_val_t{kGrain}));
      chunks_.push_back({chunk, chunkBytes});
      ASAN_POISON_MEMORY_REGION(chunk, chunkBytes);
      size.next = chunk;
      size.end = chunk + chunkBytes;  // what the last chunk left unused stays so
    }
    // Room for the block in its free list before it is handed out, so that freeing never
    // allocates (and never throws).
    if (size.free.capacity() <= size.carved)
      size.free.reserve(std::max<std::size_t>(16, 2 * size.carved));
    block = size.next;
    size.next += length;
    ++size.carved;
  }
  ASAN_UNPOISON_MEMORY_REGION(block, length);
  return block;
}

void SceneMemory::deallocate(void* block, std::size_t bytes, std::size_t align) noexcept {
  if (bytes > kLargest || align > kGrain) {
    ::operator delete(block, std::align_val_t{align});
    return;
  }
  const std::size_t index = (std::max<std::size_t>(bytes, 1) - 1) / kGrain;
  ASAN_POISON_MEMORY_REGION(block, (index + 1) * kGrain);
  sizes_[index].free.push_back(block);
}

}  // namespace engine
