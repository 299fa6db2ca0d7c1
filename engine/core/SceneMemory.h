#pragma once
// Where a scene's objects, components and their lists of children and components live. Each
// block size has chunks of its own, carved one block after another, so what one build makes of
// a size lies together in memory: a figure's bones (objects, each with its transform) side by
// side, not between its components. A freed block waits in a list of its size for the next
// block of that size: play that builds and destroys balls, bills and texts takes nothing from
// the heap once those lists have grown.
//
// Owned, without atomics, by the scene and by every allocator that holds it (each shared
// pointer's control block and each list keeps one), and freed by the last of them: objects and
// components may outlive the scene that made them. A scene and its memory belong to one thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SceneMemory {
 public:
  // A memory with one owner, the caller.
  static SceneMemory* make() { return new SceneMemory; }
  SceneMemory(const SceneMemory&) = delete;
  SceneMemory& operator=(const SceneMemory&) = delete;

  void retain() { ++owners_; }
  // Out of line, as the ref table's: the last release deletes the memory.
  void release();

  void* allocate(std::size_t bytes, std::size_t align);
  void deallocate(void* block, std::size_t bytes, std::size_t align) noexcept;

  // Every block size is a multiple of this, and so is every block's address.
  static constexpr std::size_t kGrain = 16;
  // Bigger blocks, and blocks aligned more strictly than kGrain, come from the heap.
  static constexpr std::size_t kLargest = 2048;

 private:
  SceneMemory() = default;
  ~SceneMemory();

  static constexpr std::size_t kSizes = kLargest / kGrain;
  // A size's chunks hold 128 blocks, within these bounds.
  static constexpr std::size_t kSmallestChunk = 4 * 1024, kLargestChunk = 64 * 1024;

  struct Size {
    std::vector<void*> free;  // freed blocks, the last freed first out
    std::size_t carved = 0;   // blocks of this size ever carved; `free` has room for them all
    std::byte* next = nullptr;  // the unused part of this size's current chunk
    std::byte* end = nullptr;
  };
  struct Chunk {
    std::byte* at;
    std::size_t bytes;
  };
  std::array<Size, kSizes> sizes_;
  std::vector<Chunk> chunks_;
  uint32_t owners_ = 1;
};

// A standard allocator on a scene's memory; each copy is one of the memory's owners.
template <class T>
class SceneAllocator {
 public:
  using value_type = T;

  explicit SceneAllocator(SceneMemory& memory) : memory_(&memory) { memory_->retain(); }
  SceneAllocator(const SceneAllocator& other) : SceneAllocator(*other.memory_) {}
  template <class U>
  SceneAllocator(const SceneAllocator<U>& other) : SceneAllocator(other.memory()) {}
  SceneAllocator& operator=(const SceneAllocator& other) {
    other.memory_->retain();
    memory_->release();
    memory_ = other.memory_;
    return *this;
  }
  ~SceneAllocator() { memory_->release(); }

  T* allocate(std::size_t n) {
    return static_cast<T*>(memory_->allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    memory_->deallocate(block, n * sizeof(T), alignof(T));
  }

  SceneMemory& memory() const { return *memory_; }
  template <class U>
  bool operator==(const SceneAllocator<U>& other) const {
    return memory_ == &other.memory();
  }

 private:
  SceneMemory* memory_;
};

class Object;
class Component;
// A parent's children, the scene's roots, an object's components: each in its scene's memory.
using ObjectList = std::vector<std::shared_ptr<Object>, SceneAllocator<std::shared_ptr<Object>>>;
using ComponentList =
    std::vector<std::shared_ptr<Component>, SceneAllocator<std::shared_ptr<Component>>>;

}  // namespace engine
