#pragma once
// Runs every animator once a frame (phase 6, after the tweens) and keeps the controller assets,
// loaded once from assets/animation/<name>.json and shared for the life of the engine.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

class Animator;
class AnimatorController;
class Engine;

class Animators {
 public:
  explicit Animators(Engine& engine);
  ~Animators();

  void update();

  // Throws std::runtime_error (file, JSON path, what was expected) for a missing or malformed
  // asset.
  std::shared_ptr<const AnimatorController> controller(std::string_view name);

  void add(Animator& animator);

 private:
  Engine& engine_;
  struct Entry {
    Ref<Animator> animator;
    const void* address;  // the animator's, only ever prefetched: the Ref says whether it lives
  };
  std::vector<Entry> animators_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  Ticks lastUpdate_ = 0;
};

}  // namespace engine
