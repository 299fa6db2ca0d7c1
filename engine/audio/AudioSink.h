#pragma once
// Where the audio subsystem sends what it plays: the window build's device output. Headless
// runs have none, and the record of plays is all there is.
#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // `voice` names this playing for stop(). The volume is the source's; the listener's comes
  // through setListener.
  virtual void play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                    bool loop, uint64_t voice) = 0;
  virtual void stop(uint64_t voice) = 0;
  virtual void setListener(float volume, bool paused) = 0;
};

}  // namespace engine
