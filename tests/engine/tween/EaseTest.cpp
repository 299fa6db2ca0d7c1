// Every easing starts at 0, ends at 1 and passes its known midpoint.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EndPointsAndMidpoint) {
  struct Case {
    Ease ease;
    // The expected value at half progress, where the curves differ most plainly: 0.5 squared is
    // 0.25 for InQuad, and its out form mirrors it to 1 - 0.25 = 0.75.
    float mid;
  };
  // Back and elastic curves leave the range from 0 to 1 on purpose, so their midpoints may be
  // negative or above 1. InExpo is 2 to the power of -5, which is 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},      {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},      {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},       {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},       {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},    {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)));
    EXPECT_NEAR(evaluate(c.ease, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(evaluate(c.ease, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.mid, 1e-5f);
  }
}

TEST(Ease, InOutFormsFollowTheInCurveOnTheFirstHalf) {
  // A quarter of the way, an in-out curve is half of its in curve at half the way.
  const Ease pairs[][2] = {{Ease::InOutQuad, Ease::InQuad},   {Ease::InOutCubic, Ease::InCubic},
                           {Ease::InOutCirc, Ease::InCirc},   {Ease::InOutExpo, Ease::InExpo},
                           {Ease::InOutBounce, Ease::InBounce}, {Ease::InOutElastic, Ease::InElastic}};
  for (auto& p : pairs) {
    SCOPED_TRACE(std::string(easeName(p[0])));
    // For the quadratic pair both sides are 0.125: 2 * 0.25 * 0.25 on the left and 0.25 / 2 on the
    // right.
    EXPECT_NEAR(evaluate(p[0], 0.25f), evaluate(p[1], 0.5f) * 0.5f, 1e-6f);
    // The second half is the first one turned about the centre, so the quadratic pair gives 1 -
    // 0.125 = 0.875.
    EXPECT_NEAR(evaluate(p[0], 0.75f), 1 - evaluate(p[1], 0.5f) * 0.5f, 1e-6f);
  }
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
  // Without the clamp these would run off: OutBack at -1 would be far below zero, and InQuad at 2
  // would be 4.
  EXPECT_EQ(evaluate(Ease::OutBack, -1), evaluate(Ease::OutBack, 0));
  EXPECT_EQ(evaluate(Ease::InQuad, 2), 1.0f);
}
