#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AnimationCurve;

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
  AnimationCurve line = AnimationCurve::linear(0, 10, 10, 110);
  EXPECT_FLOAT_EQ(line.evaluate(5), 60);
  EXPECT_FLOAT_EQ(line.evaluate(-3), 10);
  EXPECT_FLOAT_EQ(line.evaluate(42), 110);

  // Flat tangents ease in and out: the midpoint is halfway, a quarter in is below a quarter.
  AnimationCurve ease({{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_FLOAT_EQ(ease.evaluate(1), 0.5f);
  EXPECT_LT(ease.evaluate(0.5f), 0.25f);

  // Keys given out of order are sorted; a curve without keys reads 0.
  AnimationCurve unordered({{4, 40, 0, 0}, {0, 0, 0, 0}});
  EXPECT_FLOAT_EQ(unordered.evaluate(4), 40);
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1), 0);

  // A NaN time reads as past the end, whatever the number of keys.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(line.evaluate(nan), 110);
  EXPECT_FLOAT_EQ(unordered.evaluate(nan), 40);
  EXPECT_FLOAT_EQ(AnimationCurve({{1, 7, 0, 0}}).evaluate(nan), 7);
}
