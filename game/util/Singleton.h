#pragma once
// Base of the scene-wide managers: the scene holds one of each, reached from anywhere through
// Instance. Nothing creates a missing manager or removes duplicates; the first active one found
// is remembered until its object is destroyed (a scene reload does that), and then the next
// access searches again.
//
// The remembered manager is kept by the engine of the scene searched, never by the process, so
// several engines in one process (tests) never see or overwrite each other's managers.
#include "engine/core/Component.h"
#include "engine/core/Locals.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  // Empty while the scene holds no active T; every access then searches again.
  static engine::Ref<T> Instance(engine::Scene& scene) {
    engine::Ref<T>& instance = remembered(scene);
    if (!instance) instance = scene.findFirst<T>();
    return instance;
  }
  static engine::Ref<T> Instance(const engine::Component& from) { return Instance(from.scene()); }
  // Stores `value` as the scene's remembered manager, as it is.
  static void setInstance(engine::Scene& scene, T* value) { remembered(scene) = value; }

 private:
  struct Remembered {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& remembered(engine::Scene& scene) {
    return scene.locals().get<Remembered>().instance;
  }
};

}  // namespace game
