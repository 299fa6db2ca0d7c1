/*
 * Plays one voice at a time through Audio and tells its end by the real-time clock.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::play() {
  if (!clip) return;
  if (isPlaying()) stop();
  Audio& audio = engine().audio();
  voice_ = audio.play(*this);
  // A 0.38 s clip at pitch 2 ends after 0.19 s; the floor prevents a division by zero.
  endsAt_ = engine().time().realTime() + clip->length() / std::max(pitch, 0.01f);
}

void AudioSource::stop() {
  if (!voice_) return;
  engine().audio().stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ && (loop || engine().time().realTime() < endsAt_);
}

}  // namespace engine
