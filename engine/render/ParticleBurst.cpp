#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <numbers>

#include "engine/core/Engine.h"

namespace engine {

void ParticleBurst::awake() {
  if (playOnAwake) play();
}

void ParticleBurst::update() { simulate(engine().time().deltaTime()); }

void ParticleBurst::play() {
  if (!seeded_) {
    // The object's id keeps two bursts in one scene from throwing the same pattern.
    random_.seed(engine().options().seed * 0x9E3779B97F4A7C15ull +
                 uint64_t(int64_t(object().id())));
    seeded_ = true;
  }
  vec3 origin = transform().position();
  vec3 up = transform().up();
  quat toUp = glm::rotation(vec3{0, 1, 0}, up);
  float cosMax = std::cos(glm::radians(glm::clamp(spreadAngle, 0.0f, 180.0f)));
  // One allocation for a fresh burst rather than one per doubling; growing still doubles, so a
  // burst played again while its last particles fly keeps its room.
  const size_t needed = particles_.size() + size_t(std::max(0, count));
  if (particles_.capacity() < needed) particles_.reserve(std::max(needed, 2 * particles_.capacity()));
  for (int i = 0; i < count; ++i) {
    // A uniform direction in the cone: cos(theta) uniform between cosMax and 1.
    float c = random_.range(cosMax, 1.0f);
    float s = std::sqrt(glm::max(0.0f, 1 - c * c));
    float a = random_.range(0.0f, 2 * std::numbers::pi_v<float>);
    vec3 dir = toUp * vec3{s * std::cos(a), c, s * std::sin(a)};
    Particle p;
    p.position = origin;
    p.velocity = dir * random_.range(minSpeed, maxSpeed);
    p.color =
        colors.empty() ? Color{1.0f} : colors.at(size_t(random_.range(0, int(colors.size()))));
    p.spin = random_.range(0.0f, 6.2831853f);
    p.spinSpeed = random_.range(-8.0f, 8.0f);
    particles_.push_back(p);
  }
}

void ParticleBurst::simulate(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  // The exponential makes drag independent of frame length: two steps of 0.1 s slow a particle as
  // much as one of 0.2 s.
  float keep = std::exp(-glm::max(0.0f, drag) * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.spin += p.spinSpeed * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

float ParticleBurst::sizeOf(const Particle& p) const {
  return glm::mix(startSize, endSize, glm::clamp(progress(p), 0.0f, 1.0f));
}

Color ParticleBurst::colorOf(const Particle& p) const {
  Color c = p.color;
  float t = progress(p);
  // At t = 5/6 the factor is 0.5.
  if (t > 2.0f / 3.0f) c.a *= glm::clamp((1 - t) * 3, 0.0f, 1.0f);
  return c;
}

}  // namespace engine
