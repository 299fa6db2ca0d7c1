#pragma once
// The game's sound effects by name, and the overall mute. Each entry of `sounds` gets an audio
// source of its own on the manager's object when the manager is created; `Play("Basket")` then
// restarts that source. The mute sets the listener's volume to 0 and is stored under "IsMuted";
// it is separate from the sound switch of SoundManager, which pauses the listener.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/util/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
 public:
  struct Sound {
    std::string name = "ExampleHitAudio ";
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 0.3f;
    float pitch = 1.0f;
    engine::Ref<engine::AudioSource> source;  // made when the manager initialises

    // Without a source of its own the entry borrows the manager's source.
    void Play(AudioManager& manager);
    void Stop(AudioManager& manager);

   private:
    std::string messageText = "Volume is high.";
  };

  static inline const std::string MutedKey = "IsMuted";

  std::vector<Sound> sounds;
  bool isMuted = false;
  engine::Ref<engine::Object> soundButton;
  std::optional<engine::Sprite> mutedSprite, unMutedSprite;
  engine::Ref<engine::Image> muteImage;

  void Init();
  // Flips the mute, stores it and flushes the store at once.
  void ToogleMute();
  // Silences or restores the listener without storing anything or changing isMuted.
  void Mute(bool mute);
  void SetSprites();

  // The first entry of exactly this name, played from the start; null (and nothing played) for
  // a name no entry has, or in a scene without a manager.
  static engine::AudioSource* Play(engine::Scene& scene, const std::string& name);
  static engine::AudioSource* GetSource(engine::Scene& scene, const std::string& name);

 protected:
  void awake() override { Init(); }
  // Every source on the manager's object and below it.
  void Stop();

 private:
  Sound* find(const std::string& name);
  void applyVolume(bool muted);

  engine::Ref<engine::AudioSource> _audioSource;
  std::string documentation = "AudioManager.Play('name');";
};

}  // namespace game
