#pragma once
// Base of the scene-wide managers: the scene holds one of each, reached from anywhere through
// Instance. Nothing creates a missing manager or removes duplicates; the first active one found
// is remembered until its object is destroyed (a scene reload does that), and then the next
// access searches again.
//
// The lookup always names the scene it searches, so several engines in one process (tests) never
// see each other's managers: a remembered manager of another scene counts as none.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  // Empty while the scene holds no active T; every access then searches again.
  static engine::Ref<T> Instance(engine::Scene& scene) {
    T* remembered = instance_.get();
    if (!remembered || &remembered->scene() != &scene) instance_ = scene.findFirst<T>();
    return instance_;
  }
  static engine::Ref<T> Instance(const engine::Component& from) { return Instance(from.scene()); }
  // Stores `value` as the remembered manager, as it is.
  static void setInstance(T* value) { instance_ = value; }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game
