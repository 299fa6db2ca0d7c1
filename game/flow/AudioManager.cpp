/*
 * Plays named sounds through audio sources built at start. Init restores the stored mute, applies
 * the sound switch, and gives each entry a source set up from its clip, volume and pitch. The
 * static Play and GetSource find the manager through the scene and an entry by name, so they yield
 * a source only after Init has run. Muting acts on the listener's volume and leaves the sources as
 * they are.
 */
#include "game/flow/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "game/flow/SoundManager.h"

namespace game {

void AudioManager::Sound::Play(AudioManager& manager) {
  if (engine::AudioSource* own = source.get()) {
    own->play();
    return;
  }
  // The shared source holds one entry's settings at a time, so a second borrowing entry replaces
  // the first.
  engine::AudioSource& shared = *manager._audioSource;
  shared.clip = clip;
  shared.volume = volume;
  shared.pitch = pitch;
  shared.play();
}

void AudioManager::Sound::Stop(AudioManager& manager) {
  // Without its own source an entry cannot be stopped alone: the manager's Stop silences all of
  // its sources.
  if (engine::AudioSource* own = source.get())
    own->stop();
  else
    manager.Stop();
}

void AudioManager::applyVolume(bool muted) { engine().audio().setVolume(muted ? 0.0f : 1.0f); }

void AudioManager::Init() {
  isMuted = engine().prefs().getInt(MutedKey, 0) == 1;
  applyVolume(isMuted);
  // Sound switched off in the settings stays off from the first frame on.
  engine().audio().setPaused(SoundManager::IsSoundsEnabled(engine()) != 1);
  SetSprites();
  // Looked up before the loop adds further sources to the same object, among which the lookup
  // could find an entry's own.
  if (!_audioSource) _audioSource = getComponent<engine::AudioSource>();
  for (Sound& sound : sounds) {
    auto& source = object().addComponent<engine::AudioSource>();
    source.clip = sound.clip;
    source.volume = sound.volume;
    source.pitch = sound.pitch;
    source.label = sound.name;
    sound.source = source;
  }
}

void AudioManager::ToogleMute() {
  isMuted = !isMuted;
  applyVolume(isMuted);
  engine().prefs().setInt(MutedKey, isMuted ? 1 : 0);
  SetSprites();
  engine().prefs().flush();
}

void AudioManager::Mute(bool mute) {
  applyVolume(mute);
  SetSprites();
}

void AudioManager::SetSprites() {
  if (!unMutedSprite || !mutedSprite || !muteImage) return;
  muteImage->sprite = isMuted ? *mutedSprite : *unMutedSprite;
}

void AudioManager::Stop() {
  for (engine::AudioSource* source : object().getComponentsInChildren<engine::AudioSource>(true))
    source->stop();
}

AudioManager::Sound* AudioManager::find(const std::string& name) {
  for (Sound& sound : sounds)
    if (sound.name == name) return &sound;
  return nullptr;
}

engine::AudioSource* AudioManager::Play(engine::Scene& scene, const std::string& name) {
  engine::AudioSource* source = GetSource(scene, name);
  if (source) source->play();
  return source;
}

engine::AudioSource* AudioManager::GetSource(engine::Scene& scene, const std::string& name) {
  // Sounds are feedback only: a scene without the manager plays on in silence.
  auto manager = Instance(scene);
  if (!manager) return nullptr;
  Sound* sound = manager->find(name);
  // Null as well for an entry added to `sounds` after Init and given no source.
  return sound ? sound->source.get() : nullptr;
}

}  // namespace game
