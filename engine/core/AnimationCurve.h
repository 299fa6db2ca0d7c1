#pragma once
// A keyframe curve from time to value, as designers make them: keys of time, value and in/out
// tangents, cubic Hermite between neighbouring keys, and the end values held outside the keys.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line through (t0, v0) and (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  float evaluate(float time) const;  // 0 for a curve without keys
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
