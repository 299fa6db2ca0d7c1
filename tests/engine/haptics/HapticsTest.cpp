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

// What a phone's motor is given for each pattern: a buzz first, whole milliseconds, heavier
// impacts buzzing longer, the three-beat patterns as buzz, rest, buzz.
TEST(HapticsTest, EveryPatternMapsToBuzzAndRestDurations) {
  struct Case {
    int pattern;
    Vibration vibration;
  } cases[] = {{0, {8}},
               {1, {20, 60, 40}},
               {2, {40, 80, 40}},
               {3, {50, 50, 50, 50, 80}},
               {4, {12}},
               {5, {25}},
               {6, {45}},
               {7, {18}},
               {8, {30}},
               {9, {}},
               {10, {}},
               {-1, {}}};
  for (const Case& c : cases) EXPECT_EQ(Haptics::vibrationOf(c.pattern), c.vibration) << c.pattern;
  EXPECT_LT(Haptics::vibrationOf(int(HapticPattern::LightImpact))[0],
            Haptics::vibrationOf(int(HapticPattern::MediumImpact))[0]);
  EXPECT_LT(Haptics::vibrationOf(int(HapticPattern::MediumImpact))[0],
            Haptics::vibrationOf(int(HapticPattern::HeavyImpact))[0]);
  EXPECT_EQ(Haptics::vibrationOf(0.45f, 4), Vibration{4000});
  EXPECT_EQ(Haptics::vibrationOf(1, 60), Vibration{5000});  // browsers stop longer ones anyway
  EXPECT_EQ(Haptics::vibrationOf(0, 4), Vibration{});
  EXPECT_EQ(Haptics::vibrationOf(0.5f, -1), Vibration{});
}

// With a motor attached every pulse reaches it and no glow is drawn; detached, the glow is back.
TEST(HapticsTest, AnAttachedVibratorGetsEveryPulseInPlaceOfTheGlow) {
  Engine engine{EngineOptions{}};
  Haptics& haptics = engine.haptics();
  std::vector<Vibration> felt;
  haptics.setVibrator([&](const Vibration& v) { felt.push_back(v); });
  haptics.play(HapticPattern::Success);
  EXPECT_EQ(haptics.pulse(), 0);
  haptics.play(HapticPattern::None);  // nothing to feel, nothing sent
  haptics.play(42);
  haptics.playContinuous(0.45f, 2, 4);
  EXPECT_EQ(felt, (std::vector<Vibration>{{20, 60, 40}, {4000}}));
  EXPECT_EQ(haptics.counts(), (std::map<int, int>{{1, 1}, {9, 1}}));

  // A vibrator that detaches itself while it is called is fine.
  haptics.setVibrator([&](const Vibration& v) {
    felt.push_back(v);
    haptics.setVibrator({});
  });
  haptics.play(HapticPattern::HeavyImpact);
  haptics.play(HapticPattern::HeavyImpact);
  EXPECT_EQ(felt.size(), 3u);
  EXPECT_EQ(haptics.pulse(), 1);
}
