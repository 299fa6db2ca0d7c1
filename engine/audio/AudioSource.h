#pragma once
// A sound player on a scene object: a clip, its volume and pitch. Playing again restarts it;
// disabling or destroying the source stops it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; 2 is an octave up and half as long
  bool loop = false;
  // The name the record of plays uses; the clip's name when empty.
  std::string label;

  void play();
  void stop();
  // Until the clip has run out in real time (a looping one until stopped).
  bool isPlaying() const;

 protected:
  void onDisable() override { stop(); }

 private:
  uint64_t voice_ = 0;
  float endsAt_ = 0;  // real time
};

}  // namespace engine
