#include "engine/animation/PoseDriver.h"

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
  visibleFound_ = false;
  targetsBelow_ = true;
  for (size_t i = 0; i < bindings.size(); ++i) {
    Bone& bone = bones_[i];
    bone.target = bindings[i].target;
    if (engine::Object* target = bone.target.get()) bone.transform = &target->transform();
    for (size_t c = 0; clip && c < clip->channels.size(); ++c)
      if (clip->channels[c].first == bindings[i].channel) {
        bone.channel = int(c);
        break;
      }
  }
}

void PoseDriver::findVisible() {
  visibleFound_ = true;
  seenChanges_ = object().subtreeChanges();
  visible_.clear();
  for (size_t i = 0; i < bones_.size(); ++i) {
    const engine::Object* target = bones_[i].target.get();
    if (!target) continue;
    // A bone moved out of the subtree moved its old parents' count too, so this is seen.
    if (targetsBelow_ && !target->transform().isChildOf(object().transform()))
      targetsBelow_ = false;
    if (target->activeSelf()) visible_.push_back(uint32_t(i));
  }
}

void PoseDriver::apply() {
  engine::Animator* animator = animator_.get();
  // A switched-off controller leaves the bones to whatever moves them now (a rag doll).
  if (!animator || !animator->enabled()) return;
  const engine::AnimationClip* clip = animator->clip();
  if (clip != indexedClip_ || indexedBindings_ != bindings.size()) index(clip);
  if (!visibleFound_ || !targetsBelow_ || seenChanges_ != object().subtreeChanges())
    findVisible();
  // Every visible bound object is asked for before the first is read: the bones of a figure lie
  // apart, and their cache misses then overlap instead of following one another.
  for (uint32_t i : visible_) {
    const char* t = reinterpret_cast<const char*>(bones_[i].transform);
    __builtin_prefetch(t);
    __builtin_prefetch(t + 2 * sizeof(engine::quat));
  }
  const size_t channels = clip ? clip->channels.size() : 0;
  values_.resize(channels);
  if (clip) {
    const float seconds = animator->stateTime();
    for (size_t c = 0; c < channels; ++c) values_[c] = clip->channels[c].second.evaluate(seconds);
  }
  // The last swing's value and its turn.
  bool haveSwing = false;
  float swingValue = 0.0f;
  engine::quat swing{1, 0, 0, 0};
  for (uint32_t i : visible_) {
    const Bone& bone = bones_[i];
    // Alive and active: any change since they were found would have moved the count.
    engine::Transform& t = *bone.transform;
    const Binding& b = bindings[i];
    // The index found each channel in this clip, whose values were all just taken.
    const float v = bone.channel >= 0 ? values_[size_t(bone.channel)] : b.rest;
    switch (b.kind) {
      case Kind::Turn:
        t.setLocalRotation(b.baseRotation * glm::angleAxis(glm::radians(v * b.factor), b.axis));
        break;
      case Kind::Move:
        t.setLocalPosition(b.basePosition + b.axis * (v * b.factor));
        break;
      case Kind::Scale:
        t.setLocalScale(b.baseScale * v);
        break;
      case Kind::Squash:
        t.setLocalScale(b.baseScale * (vec3{1.0f} - b.axis * (v * b.factor)));
        break;
      case Kind::Swing: {
        // Zero hangs the arm down; positive raises it forward and up, over the head past 90.
        // An arm and the band on it follow one another with one value: one turn serves both.
        if (!haveSwing || !engine::sameBits(v, swingValue)) {
          haveSwing = true;
          swingValue = v;
          swing = glm::angleAxis(glm::radians(-v), vec3{1, 0, 0});
        }
        t.setLocalPosition(b.pivot + swing * (b.basePosition - b.pivot));
        t.setLocalRotation(swing * b.baseRotation);
        break;
      }
      case Kind::Fade:
        if (engine::Graphic* g = b.graphic.get()) g->color.a = v;
        break;
    }
  }
}

}  // namespace engine
