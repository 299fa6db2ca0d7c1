#pragma once
// Vector and rotation helpers on glm. The world is Y-up with +Z forward and +X right; Euler
// angles are degrees applied Z, then X, then Y, which is how the game's content is authored.
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kRight{1, 0, 0};
inline const quat kIdentity{1, 0, 0, 0};

quat fromEuler(vec3 degrees);
vec3 toEuler(quat rotation);  // each angle in [0, 360)

// The rotation that turns +Z to `forward` and keeps +Y as close to `up` as it can.
quat lookRotation(vec3 forward, vec3 up = kUp);

float deltaAngle(float fromDegrees, float toDegrees);  // shortest signed difference
float angleBetween(quat a, quat b);                    // degrees
quat rotateTowards(quat from, quat to, float maxDegrees);
vec3 moveTowards(vec3 from, vec3 to, float maxDistance);
float moveTowards(float from, float to, float maxDelta);
float inverseLerp(float a, float b, float value);
// Single-precision "about equal": within 1e-6 of the larger magnitude, or 8 times the smallest
// positive (subnormal) float, so that values a rounding apart compare equal at any size.
bool approximately(float a, float b);

// Equal to the bit: what a skipped write must be to stand for the write (-0 is not 0, a NaN
// equals itself).
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
