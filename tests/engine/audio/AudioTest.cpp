// The built-in sounds, sources and the listener, and the record of plays.
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// Plays built-in sounds through sources and checks the engine's record of plays, whether they
// could be heard, and the calls that reach a sink. Playing a source adds a record entry with its
// name and time, and goes on to the sink if one is set. FakeSink turns each call into a line of
// text, so that order and arguments can be compared together.
struct FakeSink : AudioSink {
  std::vector<std::string> log;
  void play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool,
            uint64_t voice) override {
    // Volume and pitch are logged as whole percentages: 0.3 becomes v30 and a pitch of 2 becomes
    // p200.
    log.push_back("play " + clip->name + " " + std::to_string(voice) + " v" +
                  std::to_string(int(volume * 100)) + " p" + std::to_string(int(pitch * 100)));
  }
  void stop(uint64_t voice) override { log.push_back("stop " + std::to_string(voice)); }
  void setListener(float volume, bool paused) override {
    log.push_back("listener v" + std::to_string(int(volume * 100)) + (paused ? " paused" : ""));
  }
};

struct AudioTest : ::testing::Test, support::FrameSteps<AudioTest> {
  Engine engine{EngineOptions{}};
  Object* manager = nullptr;
  AudioSource* basket = nullptr;
  AudioTest() {
    engine.scene().load([&](Scene& s) {
      manager = &s.createObject("Audio Manager");
      basket = &manager->addComponent<AudioSource>();
      basket->clip = engine.audio().clip("swish");
      // The record uses the label as the name; a source without one, like the coin source below,
      // goes by its clip's name.
      basket->label = "Basket";
      basket->volume = 0.3f;
    });
  }
};

}  // namespace

TEST(AudioClipTest, BuiltInSoundsAreShortLevelAndStartAndEndQuietly) {
  for (std::string_view name : AudioClip::builtInNames()) {
    SCOPED_TRACE(std::string(name));
    auto clip = AudioClip::synthesize(name);
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 1.0f);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    // Every sound is scaled to the same peak, so none stands out by its level alone.
    EXPECT_NEAR(peak, 0.8f, 1e-5f);
    // A sound that starts or stops far from zero would be heard as a click.
    EXPECT_LT(std::abs(clip->samples.front()), 0.05f);
    EXPECT_LT(std::abs(clip->samples.back()), 0.05f);
  }
  EXPECT_THROW(AudioClip::synthesize("Basket"), std::invalid_argument);
}

TEST_F(AudioTest, PlaysAreRecordedByNameAndTimeAndCounted) {
  AudioSource& coin = manager->addComponent<AudioSource>();
  coin.clip = engine.audio().clip("coin");
  // 30 frames of 1/60 s put the first two plays at 0.5 s and the third at 1 s.
  frames(30);
  basket->play();
  coin.play();
  frames(30);
  basket->play();
  const auto& record = engine.audio().record();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].name, "Basket");
  EXPECT_EQ(record[1].name, "coin");
  EXPECT_FLOAT_EQ(record[0].time, 0.5f);
  EXPECT_FLOAT_EQ(record[2].time, 1.0f);
  EXPECT_EQ(engine.audio().playCounts(), (std::map<std::string, int>{{"Basket", 2}, {"coin", 1}}));
  EXPECT_EQ(engine.audio().clip("swish"), basket->clip);  // made once
}

TEST_F(AudioTest, ListenerPauseOrSilenceMakesPlaysInaudible) {
  struct Case {
    float volume;
    bool paused, audible;
  };
  for (Case c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}, Case{0.5f, false, true}}) {
    engine.audio().setVolume(c.volume);
    engine.audio().setPaused(c.paused);
    // The play is recorded even when it can't be heard; only its audible flag differs.
    basket->play();
    EXPECT_EQ(engine.audio().record().back().audible, c.audible);
  }
  engine.audio().setVolume(3);
  EXPECT_EQ(engine.audio().volume(), 1.0f);
}

TEST_F(AudioTest, SourcePlaysForItsLengthOverPitchAndStopsWhenDisabled) {
  basket->pitch = 2;
  basket->play();
  EXPECT_TRUE(basket->isPlaying());
  // Double pitch halves the playing time. The cast rounds down, so one more frame carries it past
  // the end: a 0.5 s clip would get 15 + 1 frames.
  frames(int(basket->clip->length() / 2 * 60) + 1);
  EXPECT_FALSE(basket->isPlaying());

  FakeSink sink;
  // Setting a sink reports the listener's state to it at once, hence the first line in the log.
  // The play before this one took voice 1, so the next is voice 2.
  engine.audio().setSink(&sink);
  engine.audio().setPaused(true);
  basket->play();
  basket->setEnabled(false);
  // Taken out before the local sink goes out of scope, as the fixture's engine outlives it.
  engine.audio().setSink(nullptr);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"listener v100", "listener v100 paused",
                                                "play swish 2 v30 p200", "stop 2"}));
  EXPECT_FALSE(basket->isPlaying());
}
