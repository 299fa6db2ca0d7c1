#pragma once
// The audio subsystem: the built-in clips, the one listener (volume, pause), the device output
// when there is one, and a record of every play for headless runs and the driver's state line.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip;
class AudioSink;
class AudioSource;
class Engine;

struct PlayRecord {
  std::string name;
  float time = 0;      // scaled game time
  float realTime = 0;
  float volume = 0;    // the source's
  float pitch = 1;
  bool audible = false;  // the listener was neither paused nor at volume 0
};

class Audio {
 public:
  explicit Audio(Engine& engine);
  ~Audio();

  // One of the built-in sounds (see AudioClip), made on first use and shared after.
  std::shared_ptr<const AudioClip> clip(std::string_view name);

  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool paused() const { return paused_; }
  void setPaused(bool paused);

  // Plays go here as well as into the record; null for none. Not owned: the sink must outlive
  // the engine or be taken away first.
  void setSink(AudioSink* sink);

  // The most recent plays (the oldest are dropped past kRecordLimit) and all-time counts by name;
  // the counts are for tests.
  const std::vector<PlayRecord>& record() const { return record_; }
  const std::map<std::string, int>& playCounts() const { return counts_; }
  // A thousand plays are plenty to look back on, and fill within minutes of play: a long
  // game's memory stays flat instead of creeping up for hours while a larger record fills.
  static constexpr size_t kRecordLimit = 1'000;

  // Used by AudioSource.
  uint64_t play(const AudioSource& source);
  void stop(uint64_t voice);

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<PlayRecord> record_;
  std::map<std::string, int> counts_;
  AudioSink* sink_ = nullptr;
  float volume_ = 1;
  bool paused_ = false;
  uint64_t voices_ = 0;
};

}  // namespace engine
