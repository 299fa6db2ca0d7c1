// The scene's memory: a freed block is the next one handed out of its size and of no other,
// sizes it does not keep come from the heap, it lasts while any allocator holds it, and what a
// build makes lies together and takes what a destroyed build left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

struct Marker : Component {};

}  // namespace

TEST(SceneMemory, AFreedBlockComesBackForItsSizeOnly) {
  struct Case {
    std::size_t bytes, align;
    bool kept;  // in the memory's lists, not the heap's
  };
  const Case cases[] = {
      {1, 1, true},
      {16, 8, true},
      {17, 16, true},
      {SceneMemory::kLargest, 16, true},
      {SceneMemory::kLargest + 1, 16, false},
      {64, 64, false},
  };
  SceneMemory* memory = SceneMemory::make();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes aligned to " << c.align);
    void* block = memory->allocate(c.bytes, c.align);
    EXPECT_EQ(address(block) % c.align, 0u);
    std::memset(block, 0xab, c.bytes);  // all of it is the caller's
    memory->deallocate(block, c.bytes, c.align);
    if (!c.kept) continue;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(block)) << "a waiting block is not to be touched";
#endif
    const std::size_t larger = c.bytes + SceneMemory::kGrain;
    void* other = memory->allocate(larger, c.align);
    EXPECT_NE(other, block) << "a block of another size took it";
    void* again = memory->allocate(c.bytes, c.align);
    EXPECT_EQ(again, block);
    memory->deallocate(again, c.bytes, c.align);
    memory->deallocate(other, larger, c.align);
  }
  memory->release();
}

// Under the address sanitizer a release too many reads freed memory and one too few leaks.
TEST(SceneMemory, LastsWhileAnyAllocatorHoldsIt) {
  SceneMemory* memory = SceneMemory::make();
  std::vector<int, SceneAllocator<int>> kept{SceneAllocator<int>(*memory)};
  {
    SceneAllocator<int> first(*memory);
    memory->release();  // the maker's share goes first
    SceneAllocator<double> second(first);
    first = SceneAllocator<int>(second);
    kept.assign(100, 7);
    double* d = second.allocate(3);
    d[2] = 1.0;
    second.deallocate(d, 3);
  }
  kept.resize(1000, 8);
  EXPECT_EQ(kept[999], 8);
}

TEST(SceneMemory, ABuildLiesTogetherAndTakesWhatADestroyedOneLeft) {
  Engine engine{EngineOptions{}};
  Scene& scene = engine.scene();
  const Template figure{"Figure", [](Object& root) {
                          for (int i = 0; i < 12; ++i)
                            root.scene()
                                .createObject("Bone", &root.transform())
                                .addComponent<Marker>();
                        }};
  auto objectsOf = [](Object& root) {
    std::vector<uintptr_t> at{address(&root)};
    for (auto& child : root.transform().children()) at.push_back(address(child.get()));
    return at;
  };
  Object& first = scene.instantiate(figure);
  const std::vector<uintptr_t> before = objectsOf(first);
  EXPECT_TRUE(std::is_sorted(before.begin(), before.end())) << "made one after another";
  // Each object and its component and lists, side by side: far less than a page apiece.
  EXPECT_LT(before.back() - before.front(), before.size() * 1024);

  scene.destroy(first);
  engine.runFrame(kHeadlessFrame);
  const std::vector<uintptr_t> after = objectsOf(scene.instantiate(figure));
  EXPECT_EQ(std::set<uintptr_t>(after.begin(), after.end()),
            std::set<uintptr_t>(before.begin(), before.end()));
}
