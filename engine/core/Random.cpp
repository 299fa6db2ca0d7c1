/*
 * Turns a 256-bit state into raw 64-bit words and shapes them into integers, floats, points and
 * rotations. seed fills the state, and every draw advances it through next, so the order and
 * number of draws decide what follows a seed. Changing how many words one method takes shifts all
 * later results.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// k must lie in 1 to 63; at 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// splitmix64 (Vigna): spreads any seed, 0 included, over a full xoshiro state.
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  // splitmix64 advances x by reference, so each word comes from a different step.
  for (auto& word : state_) word = splitmix64(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  // Taken before state_[1] changes below; the order of these updates defines the sequence.
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the distance between two ints can overflow int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  // 2^64 mod span: rejecting the raw values below it leaves a count divisible by span.
  const std::uint64_t threshold = (0 - span) % span;
  // For a span of 6 the threshold is 4, so raw values 0 to 3 are drawn again.
  std::uint64_t x = next();
  while (x < threshold) x = next();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(x % span));
}

float Random::value() {
  constexpr double kTop = static_cast<double>((1u << 24) - 1);
  // The shift leaves 24 bits, 0 to 16777215; dividing by that top value makes 1 reachable.
  return static_cast<float>(static_cast<double>(next() >> 40) / kTop);
}

float Random::range(float minInclusive, float maxInclusive) {
  // Drawn even when the bounds are equal, so the call uses one word whatever its arguments.
  const double t = value();
  const double lo = std::min(minInclusive, maxInclusive);
  const double hi = std::max(minInclusive, maxInclusive);
  const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  // Rounding to float must not step outside the bounds.
  return static_cast<float>(std::clamp(v, lo, hi));
}

// The largest result is (2^53 - 1) / 2^53, just below 1.
double Random::unitDouble() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    // Separate statements fix the order of the draws, which argument lists would leave to the
    // compiler.
    const double x = 2.0 * unitDouble() - 1.0;
    const double y = 2.0 * unitDouble() - 1.0;
    const double z = 2.0 * unitDouble() - 1.0;
    // Points in the cube's corners are thrown away and all three coordinates drawn again; scaling
    // them inwards would spoil the uniformity.
    if (x * x + y * y + z * z <= 1.0)
      return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
}

glm::vec3 Random::onUnitSphere() {
  // Marsaglia (1972): a uniform point of the unit disc maps to a uniform point of the sphere.
  for (;;) {
    const double u = 2.0 * unitDouble() - 1.0;
    const double v = 2.0 * unitDouble() - 1.0;
    const double s = u * u + v * v;
    // s below 1 keeps the root real. For u = 0.6, v = 0: s = 0.36, r = 1.6, giving (0.96, 0,
    // 0.28), of length 1.
    if (s >= 1.0 || s == 0.0) continue;
    const double r = 2.0 * std::sqrt(1.0 - s);
    return {static_cast<float>(u * r), static_cast<float>(v * r),
            static_cast<float>(1.0 - 2.0 * s)};
  }
}

glm::quat Random::rotationUniform() {
  const double u1 = unitDouble();
  const double a = 2.0 * std::numbers::pi * unitDouble();
  const double b = 2.0 * std::numbers::pi * unitDouble();
  // The squares of r1 and r2 add up to 1, so the quaternion has unit length without normalizing.
  const double r1 = std::sqrt(1.0 - u1);
  const double r2 = std::sqrt(u1);
  glm::quat q;
  q.x = static_cast<float>(r1 * std::sin(a));
  q.y = static_cast<float>(r1 * std::cos(a));
  q.z = static_cast<float>(r2 * std::sin(b));
  q.w = static_cast<float>(r2 * std::cos(b));
  return q;
}

}  // namespace engine
