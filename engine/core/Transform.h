#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the parent's
// ordered list of children. World values are derived from the local ones; the world matrix, its
// inverse, the world position, rotation and scale are kept once computed, and a change marks them stale here
// and below, so a change of a parent is seen by every child at once.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneMemory.h"

namespace engine {

class Object;

class Transform {
 public:
  // The children's list lives in the scene's memory.
  Transform(Object& owner, const ObjectList::allocator_type& memory)
      : object_(owner), children_(memory) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return object_; }

  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  // A write of what the transform already holds, to the bit, keeps what is known below it: an
  // animated rig at rest then costs no recomputation.
  void setLocalPosition(vec3 p) {
    if (sameBits(localPosition_, p)) return;
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(quat r) {
    const quat normal = glm::normalize(r);
    if (sameBits(localRotation_, normal)) return;
    localRotation_ = normal;
    moved();
  }
  void setLocalScale(vec3 s) {
    if (sameBits(localScale_, s)) return;
    localScale_ = s;
    moved();
  }
  vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalEulerAngles(vec3 degrees) {
    const quat r = fromEuler(degrees);
    if (sameBits(localRotation_, r)) return;
    localRotation_ = r;
    moved();
  }

  vec3 position() const;
  quat rotation() const;
  vec3 lossyScale() const;
  void setPosition(vec3 world);
  void setRotation(quat world);
  vec3 eulerAngles() const { return toEuler(rotation()); }
  void setEulerAngles(vec3 degrees) { setRotation(fromEuler(degrees)); }

  vec3 forward() const { return rotation() * kForward; }
  vec3 up() const { return rotation() * kUp; }
  vec3 right() const { return rotation() * kRight; }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  // Sets the local position, rotation and scale so that localToWorld() is `world`: exactly,
  // mirroring included, as long as the parent's scale does not shear the object (unequal scales
  // on axes the object is turned between); then as nearly as the three values can. Nothing
  // changes under a parent scaled flat to 0, where no local pose gives that matrix.
  void setLocalToWorld(const glm::mat4& world);
  vec3 transformPoint(vec3 local) const;
  vec3 inverseTransformPoint(vec3 world) const;
  vec3 transformDirection(vec3 local) const { return rotation() * local; }
  vec3 inverseTransformDirection(vec3 world) const { return glm::inverse(rotation()) * world; }

  void translate(vec3 world) { setPosition(position() + world); }
  void rotate(vec3 eulerDegrees) { setLocalRotation(localRotation_ * fromEuler(eulerDegrees)); }
  void lookAt(vec3 worldTarget, vec3 up = kUp);

  // Moves on whenever this transform's local values are written, it is re-parented or what it
  // knows of its world is marked stale: one that still reads the same as when its world was known
  // stands where it stood then.
  uint32_t version() const { return version_; }

  Transform* parent() const;
  Transform* root();
  // Re-parents; with worldPositionStays the world pose is kept (see setLocalToWorld).
  void setParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform& child(int index) const;  // throws std::out_of_range
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  bool isChildOf(const Transform& other) const;
  // A direct or deeper child by name; "a/b" walks a path.
  Transform* find(std::string_view path) const;
  const ObjectList& children() const { return children_; }

 private:
  friend class Scene;
  // The kept world values of this transform and all below it are stale. The walk stops at a
  // transform that knows none: nothing below it does. Inline, as most bones a pose moves are such.
  void moved() {
    ++version_;
    if (worldKnown_ || rotationKnown_ || scaleKnown_ || positionKnown_) forget();
  }
  void forget();  // moved() below a transform that knew something

  Object& object_;
  vec3 localPosition_{0.0f};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  // Beside the local values, so that a write touches one cache line: the stale marks, whose
  // values are below.
  mutable bool worldKnown_ = false;
  mutable bool rotationKnown_ = false;
  mutable bool inverseKnown_ = false;  // only ever with worldKnown_
  mutable bool scaleKnown_ = false;
  mutable bool positionKnown_ = false;
  uint32_t version_ = 0;
  // Plain: the parent holds this object, and destroying the parent clears the pointer of every
  // child before its memory can go.
  Object* parent_ = nullptr;
  ObjectList children_;
  // Kept once computed, each with its flag above: a transform that knows either has a parent
  // that knows the same one, which is what lets moved() stop early.
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};  // a child's world placement asks for it each time
  mutable quat worldRotation_{1, 0, 0, 0};
  mutable vec3 worldScale_{1.0f};  // the slot grid's boxes ask for it every frame
  mutable vec3 worldPosition_{0.0f};  // what position() gave: read by many, several times a frame
};

}  // namespace engine
