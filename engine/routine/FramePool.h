#pragma once
// The memory of routine frames, kept per engine (its Routines own one). A frame freed goes on a
// free list of its size class and the next frame of that class takes it, so routines started and
// ended in play allocate nothing once the pool has grown. Each block carries its pool in front of
// the frame, so a frame is freed without knowing its engine. A pool whose scheduler goes away
// while frames are still out (a routine never started, held past its engine) lets each of them go
// to the heap and itself with the last.
#include <array>
#include <cstddef>

namespace engine {

class FramePool {
 public:
  FramePool() = default;
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  // A frame of `size` bytes, aligned as operator new aligns; `pool` may be null (the heap).
  static void* take(FramePool* pool, std::size_t size);
  static void give(void* frame, std::size_t size) noexcept;
  // The owner is done with the pool: it is deleted now or, when frames are still out, with the
  // last of them.
  void retire() noexcept;

  size_t outstanding() const { return outstanding_; }

 private:
  ~FramePool();
  // A block: this header, then the frame.
  struct alignas(std::max_align_t) Header {
    FramePool* pool;
    Header* next;  // on the free list
  };
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KB less the header are pooled
  static std::size_t classOf(std::size_t size) { return (size + sizeof(Header) - 1) / kGrain; }

  std::array<Header*, kClasses> free_{};
  std::size_t outstanding_ = 0;
  bool retired_ = false;
};

}  // namespace engine
