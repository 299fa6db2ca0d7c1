#include "engine/animation/PoseDriver.h"

#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"

namespace engine {

void PoseDriver::awake() { animator_ = getComponent<engine::Animator>(); }

PoseDriver::Binding& PoseDriver::bind(std::string channel, Kind kind, engine::Object& target,
                                      float rest, float factor) {
  Binding& b = bindings.emplace_back();
  b.channel = std::move(channel);
  b.kind = kind;
  b.target = target;
  b.rest = rest;
  b.factor = factor;
  b.basePosition = target.transform().localPosition();
  b.baseRotation = target.transform().localRotation();
  b.baseScale = target.transform().localScale();
  return b;
}

PoseDriver::Binding& PoseDriver::bindSwing(std::string channel, engine::Object& target,
                                           vec3 pivot, float rest) {
  Binding& b = bind(std::move(channel), Kind::Swing, target, rest);
  b.pivot = pivot;
  return b;
}

PoseDriver::Binding& PoseDriver::bindFade(std::string channel, engine::Graphic& graphic,
                                          float rest) {
  Binding& b = bind(std::move(channel), Kind::Fade, graphic.object(), rest);
  b.graphic = graphic;
  return b;
}

void PoseDriver::index(const engine::AnimationClip* clip) {
  indexedClip_ = clip;
  indexedBindings_ = bindings.size();
  bones_.assign(bindings.size(), Bone{});
  for (size_t i = 0; i < bindings.size(); ++i) {
    if (engine::Object* target = bindings[i].target.get()) bones_[i].transform = &target->transform();
    if (!clip) continue;
    for (size_t c = 0; c < clip->channels.size(); ++c)
      if (clip->channels[c].first == bindings[i].channel) {
        bones_[i].channel = int(c);
        break;
      }
  }
}

namespace {

// Bit for bit, so that a skipped write is exactly the write it stands for.
template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void setPosition(engine::Transform& t, vec3 p) {
  if (!same(t.localPosition(), p)) t.setLocalPosition(p);
}
void setRotation(engine::Transform& t, engine::quat r) {
  // The transform keeps rotations normalised; compared as it would keep this one.
  if (!same(t.localRotation(), glm::normalize(r))) t.setLocalRotation(r);
}
void setScale(engine::Transform& t, vec3 s) {
  if (!same(t.localScale(), s)) t.setLocalScale(s);
}

}  // namespace

void PoseDriver::apply() {
  engine::Animator* animator = animator_.get();
  // A switched-off controller leaves the bones to whatever moves them now (a rag doll).
  if (!animator || !animator->enabled()) return;
  const engine::AnimationClip* clip = animator->clip();
  if (clip != indexedClip_ || indexedBindings_ != bindings.size()) index(clip);
  // Every bound transform is asked for before the first is read: the bones of a figure lie apart,
  // and their cache misses then overlap instead of following one another. Hidden ones too (the
  // arms of the levels a figure was before): the loop below reads their active flags.
  for (size_t i = 0; i < bones_.size(); ++i) {
    __builtin_prefetch(&bindings[i].target);
    const char* t = static_cast<const char*>(bones_[i].transform);
    if (!t) continue;
    __builtin_prefetch(t - sizeof(void*));  // the object's liveness and active flags lie just before
    __builtin_prefetch(t + 2 * sizeof(engine::quat));
  }
  values_.resize(clip ? clip->channels.size() : 0);
  if (clip) {
    const float seconds = animator->stateTime();
    for (size_t c = 0; c < values_.size(); ++c) values_[c] = clip->channels[c].second.evaluate(seconds);
  }
  // The last swing's value and its turn.
  bool haveSwing = false;
  float swingValue = 0.0f;
  engine::quat swing{1, 0, 0, 0};
  for (size_t i = 0; i < bindings.size(); ++i) {
    const Binding& b = bindings[i];
    engine::Object* target = b.target.get();
    if (!target || !target->activeSelf()) continue;
    engine::Transform& t = target->transform();
    const int at = bones_[i].channel;
    const float v = at >= 0 && size_t(at) < values_.size() ? values_[size_t(at)] : b.rest;
    switch (b.kind) {
      case Kind::Turn:
        setRotation(t, b.baseRotation * glm::angleAxis(glm::radians(v * b.factor), b.axis));
        break;
      case Kind::Move:
        setPosition(t, b.basePosition + b.axis * (v * b.factor));
        break;
      case Kind::Scale:
        setScale(t, b.baseScale * v);
        break;
      case Kind::Squash:
        setScale(t, b.baseScale * (vec3{1.0f} - b.axis * (v * b.factor)));
        break;
      case Kind::Swing: {
        // Zero hangs the arm down; positive raises it forward and up, over the head past 90.
        // An arm and the band on it follow one another with one value: one turn serves both.
        if (!haveSwing || !same(v, swingValue)) {
          haveSwing = true;
          swingValue = v;
          swing = glm::angleAxis(glm::radians(-v), vec3{1, 0, 0});
        }
        const engine::quat turn = swing;
        setPosition(t, b.pivot + turn * (b.basePosition - b.pivot));
        setRotation(t, turn * b.baseRotation);
        break;
      }
      case Kind::Fade:
        if (engine::Graphic* g = b.graphic.get()) g->color.a = v;
        break;
    }
  }
}

}  // namespace engine
