/*
 * Turns local position, rotation and scale into world values and back, and edits the child order.
 * World getters climb through the parents and keep each result under its own flag, and a world
 * setter converts to the parent's space and stores local values. A local write ends in moved(),
 * which goes through forget() to drop the kept values of the subtree, so the next read computes
 * them afresh.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

Transform* Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return t;
}

// Going through the parent's matrix also marks that matrix known, so a parent always knows
// something when its child does; moved() relies on this to stop early.
vec3 Transform::position() const {
  if (positionKnown_) return worldPosition_;
  Transform* p = parent();
  worldPosition_ = p ? p->transformPoint(localPosition_) : localPosition_;
  positionKnown_ = true;
  return worldPosition_;
}

quat Transform::rotation() const {
  if (rotationKnown_) return worldRotation_;
  Transform* p = parent();
  worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
  rotationKnown_ = true;
  return worldRotation_;
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2,1,1), an unscaled child
// turned 90 degrees about z still reports (2,1,1), though its own y is what gets stretched.
vec3 Transform::lossyScale() const {
  if (scaleKnown_) return worldScale_;
  Transform* p = parent();
  worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
  scaleKnown_ = true;
  return worldScale_;
}

void Transform::setPosition(vec3 world) {
  Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(quat world) {
  Transform* p = parent();
  setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

// Scale applies first, then rotation, then translation: with scale 2, 90 degrees about z and
// position (5,0,0), the point (1,0,0) lands on (5,2,0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
  if (worldKnown_) return world_;
  Transform* p = parent();
  world_ = p ? p->localToWorld() * localMatrix() : localMatrix();
  worldKnown_ = true;
  return world_;
}

void Transform::forget() {
  worldKnown_ = rotationKnown_ = inverseKnown_ = scaleKnown_ = positionKnown_ = false;
  for (const auto& child : children_) child->transform().moved();
}

vec3 Transform::transformPoint(vec3 local) const { return vec3(localToWorld() * vec4(local, 1)); }

glm::mat4 Transform::worldToLocal() const {
  if (inverseKnown_ && worldKnown_) return worldInverse_;
  worldInverse_ = glm::inverse(localToWorld());
  inverseKnown_ = true;
  return worldInverse_;
}

vec3 Transform::inverseTransformPoint(vec3 world) const {
  return vec3(worldToLocal() * vec4(world, 1));
}

void Transform::setLocalToWorld(const glm::mat4& world) {
  Transform* p = parent();
  const glm::mat4 local = p ? p->worldToLocal() * world : world;
  glm::mat3 axes(local);
  vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // One sum tests all six numbers, since a NaN or infinity in any of them makes it non-finite.
  const float check = glm::dot(vec3(local[3]), vec3(1)) + scale.x + scale.y + scale.z;
  if (!std::isfinite(check) || glm::min(scale.x, glm::min(scale.y, scale.z)) < 1e-12f) return;
  // A mirrored matrix is a rotation times a scale with one negative axis. Any axis gives the same
  // matrix; the one the parent mirrors reads best (a child of a parent flipped on x, flipped on x).
  if (glm::determinant(axes) < 0) {
    const vec3 hint = p ? p->lossyScale() : localScale_;
    const int axis = hint.x < 0 ? 0 : hint.y < 0 ? 1 : hint.z < 0 ? 2 : 0;
    scale[axis] = -scale[axis];
  }
  // Dividing by the signed scale turns the mirrored axis back: a column (-2,0,0) with scale -2
  // becomes (1,0,0), leaving a proper rotation for the quaternion.
  for (int i = 0; i < 3; ++i) axes[i] /= scale[i];
  // Made orthonormal, so a sheared matrix still gives a true rotation.
  axes[0] = glm::normalize(axes[0]);
  axes[1] = glm::normalize(axes[1] - glm::dot(axes[1], axes[0]) * axes[0]);
  axes[2] = glm::cross(axes[0], axes[1]);
  // Fields are written directly so that the subtree is marked stale once, not three times.
  localPosition_ = vec3(local[3]);
  localRotation_ = glm::normalize(glm::quat_cast(axes));
  localScale_ = scale;
  moved();
}

// A target within about a millionth of a unit gives no usable direction, so the rotation stays.
void Transform::lookAt(vec3 target, vec3 up) {
  vec3 dir = target - position();
  if (glm::dot(dir, dir) > 1e-12f) setRotation(lookRotation(dir, up));
}

Transform& Transform::child(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("child index " + std::to_string(index) + " of " + object_.name() +
                            " (has " + std::to_string(childCount()) + ")");
  return children_[size_t(index)]->transform();
}

int Transform::siblingIndex() const {
  Transform* p = parent();
  const auto& list = p ? p->children_ : object_.scene().roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &object_) return int(i);
  return 0;
}

void Transform::setSiblingIndex(int index) {
  Transform* p = parent();
  if (!p) return;
  auto& list = p->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == &object_; });
  if (it == list.end()) return;
  // This copy keeps the object alive while the list lets go of it.
  auto self = *it;
  list.erase(it);
  // The index counts after removal: moving A to 1 in A, B, C gives B, A, C. Larger values mean
  // last, negative ones first.
  size_t at = std::clamp<size_t>(size_t(std::max(index, 0)), 0, list.size());
  list.insert(list.begin() + long(at), std::move(self));
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

// A name without a slash matches direct children only. Where siblings share a name, a failed
// search below one goes on to the next.
Transform* Transform::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string_view::npos) return &c->transform();
    if (Transform* deeper = c->transform().find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  object_.scene().reparent(object_, newParent ? &newParent->object() : nullptr, worldPositionStays);
}

}  // namespace engine
