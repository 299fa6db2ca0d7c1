// The mute, the sound and vibration switches, named sounds, and the settings panel's icons.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/flow/AudioManager.h"
#include "game/flow/ControlPanel.h"
#include "game/flow/SoundManager.h"
#include "game/flow/VibrationManager.h"

using namespace game;

namespace {

// The engine exists before any scene does, so a test can store preferences first and then call
// load() to see them applied. The component pointers stay null until load() fills them.
struct SoundScene : ::testing::Test {
  engine::Engine engine{engine::EngineOptions{}};
  AudioManager* audio = nullptr;
  engine::Image* muteImage = nullptr;
  ControlPanel* panel = nullptr;

  void load() {
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& o = s.createObject("Audio");
      o.addComponent<engine::AudioSource>();
      audio = &o.addComponent<AudioManager>();
      // Two entries share the name Basket but have different clips, which lets a test tell which
      // one a lookup by name picks.
      for (auto [name, clip] : {std::pair{"Basket", "swish"}, std::pair{"Basket", "coin"},
                                std::pair{"Click", "click"}}) {
        AudioManager::Sound sound;
        sound.name = name;
        sound.clip = engine.audio().clip(clip);
        audio->sounds.push_back(sound);
      }
      muteImage = &s.createObject("Mute").addComponent<engine::Image>();
      audio->muteImage = *muteImage;
      audio->mutedSprite = engine::Sprite::SpeakerOff;
      audio->unMutedSprite = engine::Sprite::Speaker;
      engine::Object& settings = s.createObject("Settings");
      panel = &settings.addComponent<ControlPanel>();
      panel->soundOnImage = s.createObject("SoundOn", &settings.transform());
      panel->soundOffImage = s.createObject("SoundOff", &settings.transform());
      panel->vibrationOnImage = s.createObject("VibrationOn", &settings.transform());
      panel->vibrationOffImage = s.createObject("VibrationOff", &settings.transform());
    });
  }
  // What the file on disk holds: the toggle flushed it.
  int storedMute() {
    // Reads the file itself instead of asking the PrefStore, whose answer could come from memory.
    // A missing file or key makes the JSON library throw, which fails the test.
    std::ifstream in(engine.options().dataDir / "prefs.json");
    return nlohmann::json::parse(in).at("ints").at("IsMuted").get<int>();
  }
  // The icon asked for may well be inactive and the result is used at once, so the search has to
  // reach inactive objects too.
  bool shown(const char* name) { return engine.scene().findObject(name, true)->activeSelf(); }
  // A pattern that has not been played has no entry in the map, which counts as 0.
  int played(int pattern) {
    auto it = engine.haptics().counts().find(pattern);
    return it == engine.haptics().counts().end() ? 0 : it->second;
  }
};

}  // namespace

// No frame runs after load(), so the volume, sprite and icons checked here are already set by the
// time the scene has loaded.
TEST_F(SoundScene, AFirstRunIsAudibleWithEverySwitchOn) {
  load();
  EXPECT_FALSE(audio->isMuted);
  EXPECT_FLOAT_EQ(engine.audio().volume(), 1.0f);
  EXPECT_FALSE(engine.audio().paused());
  EXPECT_EQ(muteImage->sprite, engine::Sprite::Speaker);
  EXPECT_TRUE(shown("SoundOn") && !shown("SoundOff"));
  EXPECT_TRUE(shown("VibrationOn") && !shown("VibrationOff"));
}

TEST_F(SoundScene, ToogleMuteTwiceReturnsToTheStartFlushingEachTime) {
  load();
  audio->ToogleMute();
  EXPECT_FLOAT_EQ(engine.audio().volume(), 0.0f);
  EXPECT_EQ(muteImage->sprite, engine::Sprite::SpeakerOff);
  // No frame and no quit comes between the toggle and this read, so the toggle itself must have
  // written the file.
  EXPECT_EQ(storedMute(), 1);
  audio->ToogleMute();
  EXPECT_FLOAT_EQ(engine.audio().volume(), 1.0f);
  EXPECT_EQ(muteImage->sprite, engine::Sprite::Speaker);
  EXPECT_EQ(storedMute(), 0);
}

TEST_F(SoundScene, AStoredMuteAppliesAtStartAndMuteAloneStoresNothing) {
  // Stored before load(), because the manager picks up the value while the scene loads.
  engine.prefs().setInt("IsMuted", 1);
  load();
  EXPECT_TRUE(audio->isMuted);
  EXPECT_FLOAT_EQ(engine.audio().volume(), 0.0f);
  // Mute changes the volume alone. The isMuted flag, the sprite and the stored value keep saying
  // muted, as the next lines check; ToogleMute is the call that moves them together.
  audio->Mute(false);
  EXPECT_FLOAT_EQ(engine.audio().volume(), 1.0f);
  EXPECT_TRUE(audio->isMuted);
  EXPECT_EQ(muteImage->sprite, engine::Sprite::SpeakerOff) << "the sprite follows isMuted";
  EXPECT_EQ(engine.prefs().getInt("IsMuted"), 1);
}

// This switch is separate from the mute: it pauses the audio and stores isSoundEnabled, where the
// mute sets the volume to 0 and stores IsMuted.
TEST_F(SoundScene, ControlSoundPausesAndStoresThenUndoesBoth) {
  load();
  SoundManager::ControlSound(engine);
  EXPECT_TRUE(engine.audio().paused());
  EXPECT_EQ(engine.prefs().getInt("isSoundEnabled"), 0);
  SoundManager::ControlSound(engine);
  EXPECT_FALSE(engine.audio().paused());
  EXPECT_EQ(engine.prefs().getInt("isSoundEnabled"), 1);
}

TEST_F(SoundScene, SoundSwitchedOffStaysOffAfterARestart) {
  engine.prefs().setInt("isSoundEnabled", 0);
  load();
  EXPECT_TRUE(engine.audio().paused());
  EXPECT_TRUE(shown("SoundOff") && !shown("SoundOn"));
}

// With nothing stored vibration is on, and a stored value counts as on only when it is exactly 1.
// A stored 2 is therefore off, and toggling it writes 1, not 0.
TEST_F(SoundScene, TheVibrationSwitchCountsOnlyAStoredOneAsOn) {
  struct Case {
    int stored;  // -1: nothing stored
    bool on;
    int afterToggle;
  };
  for (Case c : {Case{-1, true, 0}, Case{0, false, 1}, Case{1, true, 0}, Case{2, false, 1}}) {
    SCOPED_TRACE(c.stored);
    // Clears the value the previous case's toggle left behind; without it the -1 case would not
    // start from an empty store.
    engine.prefs().deleteAll();
    if (c.stored >= 0) engine.prefs().setInt("isVibrationEnabled", c.stored);
    load();
    EXPECT_EQ(shown("VibrationOn"), c.on);
    // The engine and its haptic counts live on through all four cases, so each case measures from
    // its own starting count.
    const int before = played(int(HapticTypes::Success));
    VibrationManager::PlayVibration(engine, HapticTypes::Success);
    EXPECT_EQ(played(int(HapticTypes::Success)) - before, c.on ? 1 : 0);
    VibrationManager::ControlVibration(engine);
    EXPECT_EQ(engine.prefs().getInt("isVibrationEnabled"), c.afterToggle);
    VibrationManager::PlayVibration(engine, HapticTypes::Success);
    // One of the two plays gets through in each case: a switch that starts on gives 1 + 0, one
    // that starts off gives 0 + 1.
    EXPECT_EQ(played(int(HapticTypes::Success)) - before, (c.on ? 1 : 0) + (c.afterToggle == 1));
  }
}

TEST_F(SoundScene, ThePanelsHandlersFlipTheSwitchesAndItsIconsFollowARefresh) {
  load();
  // The handlers change only the stored switches. The icons catch up when RefreshIcons is called,
  // so code that calls a handler directly has to refresh them as well.
  panel->SoundButton();
  panel->VibrationButton();
  EXPECT_TRUE(shown("SoundOn")) << "the handlers alone leave the icons";
  panel->RefreshIcons();
  EXPECT_TRUE(shown("SoundOff") && !shown("SoundOn"));
  EXPECT_TRUE(shown("VibrationOff") && !shown("VibrationOn"));
  panel->VibrationButton();
  EXPECT_EQ(engine.prefs().getInt("isVibrationEnabled"), 1);
}

TEST_F(SoundScene, NamedSoundsPlayTheFirstEntryOfTheirName) {
  load();
  engine::AudioSource* basket = AudioManager::Play(engine.scene(), "Basket");
  ASSERT_NE(basket, nullptr);
  EXPECT_EQ(basket->clip->name, "swish");
  // Plays are counted under the sound's name, not under its clip's name, "swish".
  EXPECT_EQ(engine.audio().playCounts().at("Basket"), 1);
  EXPECT_EQ(AudioManager::GetSource(engine.scene(), "Basket"), basket);
  EXPECT_EQ(AudioManager::Play(engine.scene(), "basket"), nullptr) << "names match exactly";
  // Still one play on record: neither GetSource nor the lookup that failed on letter case started
  // anything.
  EXPECT_EQ(engine.audio().record().size(), 1u);
}
