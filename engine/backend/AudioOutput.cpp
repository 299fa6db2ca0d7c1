/*
 * Converts each clip to 16-bit samples at the mixer's rate, once for each pitch used, and plays
 * the result on one of a fixed set of mixer channels. play() notes which voice took which channel
 * so that stop() can find it again. Until open() succeeds the other calls do nothing, and listener
 * settings are dropped, so open it before passing it to Audio::setSink.
 */
#include "engine/backend/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMixChannels = 16;
}

AudioOutput::~AudioOutput() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  // Chunks are freed only after playback has halted. Their sample memory belongs to the vectors in
  // chunks_, which are destroyed after this body.
  for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning(std::string("no audio device (") + SDL_GetError() + "); the game runs silently");
    return false;
  }
  // Set before the mixer opens, so the destructor still shuts SDL audio down if that step fails.
  sdlAudio_ = true;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    logWarning(std::string("no audio device (") + Mix_GetError() + "); the game runs silently");
    return false;
  }
  Uint16 format = 0;
  // chunkFor converts to the rate and channel count actually in effect, so they are read back
  // here.
  Mix_QuerySpec(&rate_, &format, &channels_);
  channels_ = std::max(1, channels_);
  Mix_AllocateChannels(kMixChannels);
  channelVoice_.assign(kMixChannels, 0);
  open_ = true;
  return true;
}

Mix_Chunk* AudioOutput::chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
  // Rounding to hundredths lets nearly equal pitches share a chunk: 1.004 becomes 100. Pitches
  // outside 0.1 to 4 are clamped.
  const int cents = std::clamp(int(std::lround(pitch * 100)), 10, 400);
  auto key = std::make_pair(clip.get(), cents);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

  // Resample by linear interpolation: the device's rate, sped up by the pitch.
  const double step = double(clip->sampleRate) / rate_ * (cents / 100.0);
  // At equal rates and pitch 2 the step is 2, so 1000 samples become 500 frames.
  const size_t frames = clip->samples.empty() ? 0 : size_t(double(clip->samples.size()) / step);
  Converted converted{clip, std::vector<int16_t>(frames * size_t(channels_)), nullptr};
  for (size_t i = 0; i < frames; ++i) {
    const double at = double(i) * step;
    const size_t k = size_t(at);
    const double f = at - double(k);
    const float a = clip->samples.at(k);
    // The last sample has no right neighbour, so its own value is held.
    const float b = k + 1 < clip->samples.size() ? clip->samples[k + 1] : a;
    const auto s = int16_t(std::clamp(a + (b - a) * float(f), -1.0f, 1.0f) * 32767);
    for (int c = 0; c < channels_; ++c) converted.samples[i * size_t(channels_) + size_t(c)] = s;
  }
  converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.samples.data()),
                                      Uint32(converted.samples.size() * sizeof(int16_t)));
  // The vector's buffer does not move when the entry is moved into the map.
  return chunks_.emplace(key, std::move(converted)).first->second.chunk;
}

void AudioOutput::play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                       bool loop, uint64_t voice) {
  if (!open_ || !clip || clip->samples.empty()) return;
  Mix_Chunk* chunk = chunkFor(clip, pitch);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= int(channelVoice_.size())) return;  // every channel busy
  // A mixer channel keeps its volume from one sound to the next, so it is set on every play.
  Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  channelVoice_.at(size_t(channel)) = voice;
}

void AudioOutput::stop(uint64_t voice) {
  if (!open_) return;
  // A finished sound leaves its number here until the channel is reused, and reuse overwrites it,
  // so a late stop halts an idle channel or finds nothing.
  for (size_t c = 0; c < channelVoice_.size(); ++c)
    if (channelVoice_[c] == voice) {
      Mix_HaltChannel(int(c));
      channelVoice_[c] = 0;
    }
}

void AudioOutput::setListener(float volume, bool paused) {
  if (!open_) return;
  Mix_MasterVolume(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

}  // namespace engine
