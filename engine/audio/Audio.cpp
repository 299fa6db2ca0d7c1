/*
 * Keeps a log of plays and hands them to the output device if a sink is set. Clips are cached by
 * name. Volume and pause live here and are sent on at every change and when a sink is attached, so
 * the order of those calls does not matter.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

Audio::Audio(Engine& engine) : engine_(engine) {}
Audio::~Audio() = default;

std::shared_ptr<const AudioClip> Audio::clip(std::string_view name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  auto made = AudioClip::synthesize(name);
  clips_.emplace(std::string(name), made);
  return made;
}

void Audio::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (sink_) sink_->setListener(volume_, paused_);
}

void Audio::setPaused(bool paused) {
  paused_ = paused;
  if (sink_) sink_->setListener(volume_, paused_);
}

void Audio::setSink(AudioSink* sink) {
  sink_ = sink;
  if (sink_) sink_->setListener(volume_, paused_);
}

uint64_t Audio::play(const AudioSource& source) {
  const std::string& name = source.label.empty() ? source.clip->name : source.label;
  // The record's room is taken once, so a long game's plays allocate nothing.
  if (record_.capacity() < kRecordLimit) record_.reserve(kRecordLimit);
  // At 1000 entries the oldest 500 go at once, so the costly shift happens once per 500 plays.
  if (record_.size() >= kRecordLimit)
    record_.erase(record_.begin(), record_.begin() + ptrdiff_t(kRecordLimit / 2));
  record_.push_back({name, engine_.time().time(), engine_.time().realTime(), source.volume,
                     source.pitch, !paused_ && volume_ > 0});
  ++counts_[name];
  // Counting starts at 1, which leaves 0 free to mean no voice in stop.
  const uint64_t voice = ++voices_;
  if (sink_) sink_->play(source.clip, std::clamp(source.volume, 0.0f, 1.0f), source.pitch, source.loop, voice);
  return voice;
}

void Audio::stop(uint64_t voice) {
  if (sink_ && voice) sink_->stop(voice);
}

}  // namespace engine
