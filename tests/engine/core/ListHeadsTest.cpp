// The list heads' map against a plain map, through growth and erasures in every order
// (an erasure that leaves a gap in a probe run would lose the keys behind it).
#include "engine/core/ListHeads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/core/Random.h"

using engine::ListHeads;

namespace {
// Keys are only hashed and compared, never followed; 16 apart, as objects' addresses are.
const void* key(int n) { return reinterpret_cast<const void*>(uintptr_t(0x10000 + 16 * n)); }
}  // namespace

TEST(ListHeads, AgreesWithAPlainMapThroughRandomInsertsAndErasures) {
  for (const int range : {8, 100, 5000}) {
    SCOPED_TRACE(range);
    ListHeads heads;
    std::map<const void*, int32_t> expected;
    engine::Random random{uint64_t(range)};
    for (int step = 0; step < 20000; ++step) {
      const void* k = key(random.range(0, range));
      if (random.range(0, 3) == 0) {
        heads.erase(k);
        expected.erase(k);
      } else {
        int32_t& head = heads.at(k);
        EXPECT_EQ(head, expected.count(k) ? expected[k] : -1);
        head = step;
        expected[k] = step;
      }
    }
    ASSERT_EQ(heads.size(), expected.size());
    for (int n = 0; n < range; ++n) {
      const auto it = expected.find(key(n));
      int32_t* found = heads.find(key(n));
      if (it == expected.end()) {
        EXPECT_EQ(found, nullptr) << n;
      } else {
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(*found, it->second) << n;
      }
    }
  }
}
