#pragma once
// Plays the engine's audio through the page's Web Audio context. Browsers keep a page silent
// until the player touches it: unlock() is called from inside a press's event handler and makes
// the context; until then plays are dropped. Each clip is handed to the page once, as a sound buffer; a play
// is a buffer source with its own gain, sped up by the pitch, into a master gain that is the
// listener's volume.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioSink.h"

namespace engine {

class WebAudioOutput : public AudioSink {
 public:
  WebAudioOutput() = default;
  ~WebAudioOutput() override;
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  // Starts (or resumes) the page's sound; false when the browser has no Web Audio.
  bool unlock();

  void play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop,
            uint64_t voice) override;
  void stop(uint64_t voice) override;
  void setListener(float volume, bool paused) override;

 private:
  struct Uploaded {
    std::shared_ptr<const AudioClip> clip;  // held, so the key's address stays this clip's
    int buffer = 0;                         // the page's handle of its sound buffer
  };

  int output_ = 0;  // the page's handle of this output's context and gains; 0: none yet
  bool missing_ = false;  // the browser has no Web Audio
  float volume_ = 1.0f;
  bool paused_ = false;
  std::map<const AudioClip*, Uploaded> buffers_;
};

}  // namespace engine
