#pragma once
// Plays the engine's audio on the sound device through SDL2_mixer. Give it to the audio
// subsystem with Audio::setSink. Without a device (no sound card, no driver) open() fails, the
// game runs silently, and the reason is logged once.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioSink.h"

struct Mix_Chunk;

namespace engine {

class AudioOutput : public AudioSink {
 public:
  AudioOutput() = default;
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open();
  bool isOpen() const { return open_; }

  void play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop,
            uint64_t voice) override;
  void stop(uint64_t voice) override;
  void setListener(float volume, bool paused) override;

 private:
  // A clip converted to the device's rate and channels at one pitch (in hundredths).
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // held, so the key's address stays this clip's
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);

  bool open_ = false;
  bool sdlAudio_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  std::map<std::pair<const AudioClip*, int>, Converted> chunks_;
  std::vector<uint64_t> channelVoice_;  // which voice each mixer channel plays
};

}  // namespace engine
