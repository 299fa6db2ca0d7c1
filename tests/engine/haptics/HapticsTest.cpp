// Haptic patterns and pulses: counted, recorded and shown as a fading pulse.
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

// Plays patterns on a headless engine and reads back the counts, the record and the pulse, with
// runFrame as the only source of elapsed time.
TEST(HapticsTest, PatternsAreCountedByNumberAndRecordedWithTheirTime) {
  Engine engine{EngineOptions{}};
  Haptics& haptics = engine.haptics();
  haptics.play(HapticPattern::Selection);
  for (int i = 0; i < 6; ++i) engine.runFrame(kHeadlessFrame);
  haptics.play(HapticPattern::Success);
  haptics.play(0);
  haptics.play(10);  // no such pattern
  haptics.play(-1);
  haptics.playContinuous(0.45f, 2, 4);
  // Selection and play(0) share number 0, so it counts twice; 10 and -1 leave no entry, and
  // continuous play is counted apart.
  EXPECT_EQ(haptics.counts(), (std::map<int, int>{{0, 2}, {1, 1}}));
  EXPECT_EQ(haptics.continuousCount(), 1);
  ASSERT_EQ(haptics.record().size(), 4u);
  EXPECT_EQ(haptics.record()[1].pattern, 1);
  // Six frames of 1/60 s passed before this entry.
  EXPECT_FLOAT_EQ(haptics.record()[1].time, 0.1f);
  EXPECT_EQ(haptics.record()[3].pattern, -1);
  EXPECT_FLOAT_EQ(haptics.record()[3].duration, 4);
}

TEST(HapticsTest, PulseFadesAfterEachPattern) {
  Engine engine{EngineOptions{}};
  Haptics& haptics = engine.haptics();
  EXPECT_EQ(haptics.pulse(), 0);
  haptics.play(HapticPattern::HeavyImpact);
  EXPECT_EQ(haptics.pulse(), 1);
  engine.runFrame(kHeadlessFrame);
  const float early = haptics.pulse();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1);
  for (int i = 0; i < 10; ++i) engine.runFrame(kHeadlessFrame);
  // Eleven frames after the impact, about 0.18 s, the pulse is exactly zero, not merely small.
  EXPECT_EQ(haptics.pulse(), 0);
  haptics.play(HapticPattern::None);
  EXPECT_EQ(haptics.pulse(), 0);
}
