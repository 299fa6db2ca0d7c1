#pragma once
// The physics subsystem: a rigid-body world (gravity (0, -9.81, 0)) holding every registered
// collider and body, stepped once per physics step of the frame; ray casts, sphere overlaps and
// closest points; trigger enter/exit reports, gathered after each step and delivered to both
// objects of a pair in a fixed order (exits, then enters, each sorted by the colliders' creation
// order), so a headless run repeats exactly.
//
// Queries see the transforms as of the last sync: every physics step and the first query of a
// frame sync them. Code that moves colliders and queries in the same frame calls
// syncTransforms() in between.
//
// Triggers: a trigger collider reports every collider (trigger or solid) that touches it, but
// two triggers meet only when both say they meet triggers. A collider that is disabled,
// deactivated or destroyed while touching gives no exit report; once enabled again while
// touching it gives a new enter report.
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class Engine;
class Object;
class Rigidbody;
class Ragdoll;
struct PhysicsJoint;
struct PhysicsWorld;

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  vec3 point{0.0f};
  vec3 normal{0.0f};
  float distance = 0.0f;
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One simulation step of `dt` seconds: sync transforms, forces, simulate, write dynamic
  // bodies back, gather the trigger changes.
  void step(float dt);
  // Delivers the trigger changes the last step gathered. Colliders that died or were disabled
  // since are skipped.
  void dispatchTriggers();

  vec3 gravity() const;
  void setGravity(vec3 gravity);

  // The nearest hit along the ray within maxDistance on a layer in `mask`. A collider the ray
  // starts inside is not hit.
  std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float maxDistance = kUnlimited,
                                    LayerMask mask = kDefaultRaycastLayers,
                                    bool includeTriggers = true);
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited,
                                    LayerMask mask = kDefaultRaycastLayers,
                                    bool includeTriggers = true) {
    return raycast(ray.origin, ray.direction, maxDistance, mask, includeTriggers);
  }
  // Every collider on a layer in `mask` that touches the sphere, in creation order.
  std::vector<Collider*> overlapSphere(vec3 center, float radius, LayerMask mask = kAllLayers,
                                       bool includeTriggers = true);
  // The point of the collider's volume nearest to `point` (the point itself when inside), from
  // its object's current transform.
  vec3 closestPoint(const Collider& collider, vec3 point) const;

  // The two colliders neither collide nor report triggers while ignored.
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool collisionIgnored(const Collider& a, const Collider& b) const;

  // Pushes every collider's current transform into the world now.
  void syncTransforms();

  // This engine's layer names, and the masks made of them.
  LayerNames& layers() { return layers_; }
  const LayerNames& layers() const { return layers_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Ragdoll;

  void attach(Collider& collider);
  void detach(Collider& collider);
  void reshape(Collider& collider);
  void attach(Rigidbody& body);
  void detach(Rigidbody& body);
  void rebuild(Rigidbody& body);
  void release(Collider& collider);  // from destructors
  void release(Rigidbody& body);
  void syncForQuery();
  // Ball joints between two bodies, held in the world while enabled and both bodies are in it.
  PhysicsJoint* addJoint(Rigidbody& a, Rigidbody& b, vec3 worldAnchor);
  void setJointEnabled(PhysicsJoint& joint, bool enabled);
  void removeJoint(PhysicsJoint& joint);

  Engine& engine_;
  LayerNames layers_;
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
