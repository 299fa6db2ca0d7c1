#pragma once
// The one seedable source of randomness. Generator and distributions are our own code
// (xoshiro256** seeded through splitmix64; the standard library's distributions differ between
// implementations), so a seed replays the same game on every machine and compiler.
//
// Conventions, as the game expects: integer draws take an inclusive lower and an exclusive upper
// bound; float draws lie between two inclusive bounds.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1);

  // Restarts the sequence: the same seed gives the same draws.
  void seed(std::uint64_t seed);

  // The next raw 64 bits of xoshiro256**.
  std::uint64_t next();

  // Uniform in [minInclusive, maxExclusive), without modulo bias (rejection); one raw draw
  // almost always. Returns minInclusive when maxExclusive <= minInclusive (no draw).
  int range(int minInclusive, int maxExclusive);

  // Uniform in [minInclusive, maxInclusive], both ends reachable (24 bits of resolution).
  // Equal bounds return that bound; reversed bounds give a value between them.
  float range(float minInclusive, float maxInclusive);

  // Uniform in [0, 1], both ends included (24 bits: k / (2^24 - 1)).
  float value();

  // A uniform point in the solid unit ball (length <= 1).
  glm::vec3 insideUnitSphere();
  // A uniform direction: length 1 up to float rounding.
  glm::vec3 onUnitSphere();
  // A uniform rotation (Shoemake's method), unit length.
  glm::quat rotationUniform();

 private:
  // Uniform in [0, 1) with 53 bits.
  double unitDouble();

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
