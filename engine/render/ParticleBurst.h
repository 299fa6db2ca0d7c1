#pragma once
// A burst of particles: confetti, sparkles or a soft puff (the merge effect). play() throws
// `count` particles out from the object's position, along its up axis within `spreadAngle`
// (180: in every direction), each with one of `colors`, a speed between the two speeds and the
// same lifetime. They fall with `gravity`, slow with `drag` and shrink or grow from startSize to
// endSize. Simulated in update() on scaled time, from a generator seeded by the engine's seed and
// the object, so a headless run repeats exactly and the game's own random draws are untouched.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Color.h"

namespace engine {

class ParticleBurst : public Component {
 public:
  enum class Look { Confetti, Sparkle, Puff };

  // The colours a burst picks from, held in the component so that a burst made in play
  // allocates nothing for them.
  class Palette {
   public:
    static constexpr size_t kMax = 8;
    Palette() = default;
    Palette(std::initializer_list<Color> list) {
      if (list.size() > kMax) throw std::length_error("a burst takes at most 8 colours");
      std::copy(list.begin(), list.end(), colors_.begin());
      size_ = list.size();
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Color& at(size_t i) const {
      if (i >= size_) throw std::out_of_range("burst colour " + std::to_string(i));
      return colors_[i];
    }

   private:
    std::array<Color, kMax> colors_{};
    size_t size_ = 0;
  };

  struct Particle {
    vec3 position;
    vec3 velocity;
    Color color;
    float age = 0.0f;
    float spin = 0.0f;       // radians, for confetti and sparkles
    float spinSpeed = 0.0f;  // radians per second
  };

  Look look = Look::Confetti;
  int count = 60;
  Palette colors{Color{1.0f}};
  float minSpeed = 3.0f;
  float maxSpeed = 6.0f;
  float spreadAngle = 35.0f;  // half-angle around the object's up axis, degrees
  float gravity = 9.81f;      // units per second squared, downward
  float drag = 1.0f;          // speed decays as exp(-drag * seconds)
  float lifetime = 2.0f;
  float startSize = 0.15f;
  float endSize = 0.1f;
  bool playOnAwake = false;

  void play();
  void stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // 0 at birth, 1 at death.
  float progress(const Particle& p) const { return lifetime > 0 ? p.age / lifetime : 1.0f; }
  float sizeOf(const Particle& p) const;
  // Colour with alpha fading over the last third of life.
  Color colorOf(const Particle& p) const;

  // Advances by `dt` seconds; update() calls it with the scaled frame time.
  void simulate(float dt);

 protected:
  void awake() override;
  void update() override;

 private:
  Random random_;
  std::vector<Particle> particles_;
  bool seeded_ = false;
};

}  // namespace engine
