#pragma once
// A collision volume on a scene object: a box, a sphere or a capsule, solid or a trigger. It
// takes part in physics while it is enabled on an active object, on its object's layer, and
// follows its object's transform (position, rotation and scale). A solid collider on an object
// with a Rigidbody is that body's shape.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Physics;
struct PhysicsBody;

enum class ColliderShape { Box, Sphere, Capsule };

struct ColliderDef {
  ColliderShape shape = ColliderShape::Box;
  vec3 center{0.0f};    // in the object's local space
  vec3 size{1.0f};      // box: full edge lengths
  float radius = 0.5f;  // sphere and capsule
  float height = 2.0f;  // capsule: end to end, caps included
  int direction = 1;    // capsule axis: 0 = X, 1 = Y, 2 = Z
  bool isTrigger = false;
  // A trigger whose object reads only solid colliders says false: it and another trigger are
  // then never tested against each other, and neither hears of the other.
  bool meetsTriggers = true;
};

class Collider : public Component {
 public:
  explicit Collider(ColliderDef def = {});
  ~Collider() override;

  ColliderShape shape() const { return def_.shape; }
  const ColliderDef& def() const { return def_; }
  bool isTrigger() const { return def_.isTrigger; }
  vec3 center() const { return def_.center; }
  vec3 size() const { return def_.size; }
  float radius() const { return def_.radius; }
  float height() const { return def_.height; }
  int direction() const { return def_.direction; }

  // Changes take effect at once, also for queries in the same frame.
  void setDef(const ColliderDef& def);
  void setTrigger(bool isTrigger);
  void setCenter(vec3 center);
  void setSize(vec3 size);
  void setRadius(float radius);
  void setHeight(float height);

  // Trigger reports and overlap results come in creation order: the component's serial() in its
  // scene, which a headless run gives out in the same order every time.
  // Whether it takes part in physics now (enabled, on an active, live object).
  bool registered() const { return body_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  friend struct PhysicsWorld;

  // One field of the definition changed; the body is reshaped as by setDef.
  template <class T>
  void change(T ColliderDef::*field, T value);

  ColliderDef def_;
  Physics* physics_ = nullptr;  // set while registered; the engine outlives every scene object
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
