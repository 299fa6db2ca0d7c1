/*
 * Checks the seeded generator in two ways: exact sequences, which must repeat bit for bit, and
 * ranges and shapes, which are tested over many draws against bounds and averages. The seeds are
 * fixed, so even the statistical limits give the same result on repeated runs. Two generators with
 * equal seeds also show whether a call used a draw, since one extra draw shifts what follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Golden values from an independent implementation of splitmix64 + xoshiro256**. A change here
// means every seeded game replays differently: change them only on purpose.
TEST(RandomTest, SeedGivesTheGoldenSequence) {
  Random one(1);
  EXPECT_EQ(one.next(), 0xb3f2af6d0fc710c5ULL);
  EXPECT_EQ(one.next(), 0x853b559647364ceaULL);
  EXPECT_EQ(one.next(), 0x92f89756082a4514ULL);
  EXPECT_EQ(one.next(), 0x642e1c7bc266a3a7ULL);

  Random other(12345);
  EXPECT_EQ(other.next(), 0xbe6a36374160d49bULL);
  EXPECT_EQ(other.next(), 0x214aaa0637a688c6ULL);

  Random draws(1);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(draws.range(0, 10));
  EXPECT_EQ(got, (std::vector<int>{7, 2, 0, 3, 1}));
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint64_t x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);

  a.seed(7);
  Random fresh(7);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(a.range(-5, 5), fresh.range(-5, 5));
    EXPECT_EQ(a.value(), fresh.value());
    EXPECT_EQ(a.onUnitSphere(), fresh.onUnitSphere());
  }
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random random(3);
  std::vector<int> counts(5, 0);
  for (int i = 0; i < 10000; ++i) {
    int v = random.range(10, 15);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 15);
    ++counts[static_cast<std::size_t>(v - 10)];
  }
  // 10000 draws over 5 values give 2000 each, with a standard deviation of sqrt(10000 * 0.2 * 0.8)
  // = 40.
  for (int count : counts) EXPECT_NEAR(count, 2000, 250);  // about 6 sigma

  for (int i = 0; i < 1000; ++i) {
    // The distance between these bounds is 2^32 - 1, too large for a 32-bit int, so the width
    // can't be computed in plain int arithmetic.
    int v = random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(v, std::numeric_limits<int>::max());
    EXPECT_EQ(random.range(-3, -2), -3);
  }
}

TEST(RandomTest, EmptyOrReversedIntRangeReturnsTheLowerBoundWithoutADraw) {
  Random random(9), reference(9);
  EXPECT_EQ(random.range(4, 4), 4);
  EXPECT_EQ(random.range(4, 1), 4);
  // Equal outputs show that neither call above advanced the generator.
  EXPECT_EQ(random.next(), reference.next());
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
  Random random(5);
  float lowest = 2.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float v = random.range(0.5f, 1.0f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.0f);
    float u = random.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // About 20000 * 0.0001 / 0.5 = 4 draws are expected this close to either end.
  EXPECT_LT(lowest, 0.5001f);
  EXPECT_GT(highest, 0.9999f);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) {
    // Reversed float bounds still cover the interval between them, unlike the int version, which
    // returns its first argument.
    float v = random.range(3.0f, 1.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 3.0f);
  }
}

TEST(RandomTest, SpheresAndRotationsHaveTheRightLengths) {
  Random random(11);
  glm::vec3 sum(0.0f);
  for (int i = 0; i < 5000; ++i) {
    glm::vec3 on = random.onUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    sum += on;
    // The small excess allows for float rounding on points near the surface.
    ASSERT_LE(glm::length(random.insideUnitSphere()), 1.0f + 1e-6f);
    glm::quat q = random.rotationUniform();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  // Uniform directions average out near the centre (about 5 sigma).
  EXPECT_LT(glm::length(sum / 5000.0f), 0.04f);
}

}  // namespace
}  // namespace engine
