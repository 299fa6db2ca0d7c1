#include "engine/animation/Animators.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Animators::Animators(Engine& engine) : engine_(engine) {}
Animators::~Animators() = default;

void Animators::add(Animator& animator) { animators_.push_back({animator, &animator}); }

std::shared_ptr<const AnimatorController> Animators::controller(std::string_view name) {
  auto it = controllers_.find(name);
  if (it != controllers_.end()) return it->second;
  auto file = engine_.options().assetsDir / "animation" / (std::string(name) + ".json");
  auto loaded = AnimatorController::load(file);
  controllers_.emplace(std::string(name), loaded);
  return loaded;
}

void Animators::update() {
  const Ticks now = engine_.time().scaledTicks();
  const Ticks dt = now - lastUpdate_;
  lastUpdate_ = now;
  // By index over the count taken first: an event may create objects with animators.
  const size_t count = animators_.size();
  // Animators lie apart on the heap: each is asked for a few turns before it is read.
  constexpr size_t kAhead = 4;
  for (size_t i = 0; i < std::min(kAhead, count); ++i) __builtin_prefetch(animators_[i].address);
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(animators_[i + kAhead].address);
    Animator* a = animators_[i].animator.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    // A negative, NaN or absurd speed plays nothing rather than jumping the clock.
    const double rate = std::min(std::max(0.0, double(a->speed)), 100.0);
    contain(a, "animator", [&] { a->advance(Ticks(double(dt) * rate)); });
  }
  std::erase_if(animators_, [](const Entry& e) { return !e.animator; });
}

}  // namespace engine
