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
  channelAt_.assign(bindings.size(), -1);
  if (!clip) return;
  for (size_t i = 0; i < bindings.size(); ++i)
    for (size_t c = 0; c < clip->channels.size(); ++c)
      if (clip->channels[c].first == bindings[i].channel) {
        channelAt_[i] = int(c);
        break;
      }
}

void PoseDriver::apply() {
  engine::Animator* animator = animator_.get();
  // A switched-off controller leaves the bones to whatever moves them now (a rag doll).
  if (!animator || !animator->enabled()) return;
  animator->pose(pose_);
  const engine::AnimationClip* clip = animator->clip();
  if (clip != indexedClip_ || channelAt_.size() != bindings.size()) index(clip);
  for (size_t i = 0; i < bindings.size(); ++i) {
    const Binding& b = bindings[i];
    engine::Object* target = b.target.get();
    if (!target || !target->activeSelf()) continue;
    engine::Transform& t = target->transform();
    const int at = channelAt_[i];
    const float v = at >= 0 && size_t(at) < pose_.values.size() ? pose_.values[size_t(at)].second
                                                                : b.rest;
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
        const engine::quat turn = glm::angleAxis(glm::radians(-v), vec3{1, 0, 0});
        t.setLocalPosition(b.pivot + turn * (b.basePosition - b.pivot));
        t.setLocalRotation(turn * b.baseRotation);
        break;
      }
      case Kind::Fade:
        if (engine::Graphic* g = b.graphic.get()) g->color.a = v;
        break;
    }
  }
}

}  // namespace engine
