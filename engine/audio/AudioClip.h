#pragma once
// A sound as mono float samples. The game's own sounds are synthesized here on first use, so the
// game ships no sample files: one for every action of play (builtInNames lists them), each under
// a second, peaking at 0.8 before its source's volume.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // -1..1

  float length() const { return samples.empty() ? 0.0f : float(samples.size()) / float(sampleRate); }

  // Throws std::invalid_argument for a name that is none of the built-in sounds.
  static std::shared_ptr<const AudioClip> synthesize(std::string_view name);
  static const std::vector<std::string_view>& builtInNames();
};

}  // namespace engine
