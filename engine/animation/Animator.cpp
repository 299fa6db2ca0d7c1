#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/Animators.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::awake() { engine().animators().add(*this); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  state_ = -1;
  clip_ = nullptr;
  if (!controller_) return;
  triggers_.reset(controller_->triggers().size());
  maybeTriggered_ = false;
  integers_.reset(controller_->integers().size());
  for (const std::string& name : std::exchange(pendingTriggers_, {})) setTrigger(name);
  for (const auto& [name, value] : std::exchange(pendingIntegers_, {})) setInteger(name, value);
  enter(controller_->defaultState());
}

// The setters resolve names here and get a warning and -1 for an unknown one; isTriggerSet and
// getInteger use the controller's own look-ups and answer false or 0 instead.
int Animator::parameter(const std::vector<std::string>& names, std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  logWarning(describe(*this) + ": controller " + controller_->name() + " has no parameter \"" +
             std::string(name) + "\"");
  return -1;
}

void Animator::setTrigger(std::string_view name) {
  if (!controller_) return pendingTriggers_.emplace_back(name), void();
  if (int i = parameter(controller_->triggers(), name); i >= 0) {
    triggers_.at(size_t(i)) = 1;
    maybeTriggered_ = true;
  }
}

void Animator::resetTrigger(std::string_view name) {
  if (!controller_) return std::erase(pendingTriggers_, std::string(name)), void();
  if (int i = parameter(controller_->triggers(), name); i >= 0) triggers_.at(size_t(i)) = 0;
}

bool Animator::isTriggerSet(std::string_view name) const {
  if (!controller_) return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) !=
                           pendingTriggers_.end();
  auto i = controller_->findTrigger(name);
  return i && triggers_.at(size_t(*i));
}

void Animator::setInteger(std::string_view name, int value) {
  if (!controller_) return pendingIntegers_.emplace_back(name, value), void();
  if (int i = parameter(controller_->integers(), name); i >= 0) integers_.at(size_t(i)) = value;
}

int Animator::getInteger(std::string_view name) const {
  if (!controller_) {
    // Searched from the back because setInteger appends without replacing, so the newest value for
    // a name is found first.
    for (auto it = pendingIntegers_.rbegin(); it != pendingIntegers_.rend(); ++it)
      if (it->first == name) return it->second;
    return 0;
  }
  auto i = controller_->findInteger(name);
  return i ? integers_.at(size_t(*i)) : 0;
}

void Animator::play(std::string_view state) {
  if (!controller_) return;
  if (auto i = controller_->findState(state)) return enter(*i);
  logWarning(describe(*this) + ": controller " + controller_->name() + " has no state \"" +
             std::string(state) + "\"");
}

const std::string& Animator::stateName() const {
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states().at(size_t(state_)).name : none;
}

float Animator::stateTime() const { return float(toSeconds(time_)); }


void Animator::pose(Pose& out) const {
  if (const AnimationClip* c = clip()) c->sample(time_, out);
  else out.values.clear();
}

void Animator::enter(int state) {
  clip_ = &controller_->clips().at(size_t(controller_->states().at(size_t(state)).clip));
  state_ = state;
  time_ = 0;
  ended_ = false;
  atStart_ = true;
  ++plays_;
  rootStart_ = transform().localPosition();
  // The clip's "position.x", ".y" and ".z" channels, found once per play rather than by name
  // every frame; most clips have none.
  rootChannelCount_ = 0;
  for (size_t i = 0; i < clip_->channels.size() && rootChannelCount_ < rootChannels_.size(); ++i) {
    const std::string& name = clip_->channels[i].first;
    if (!name.starts_with(AnimationClip::kPositionChannel) ||
        name.size() != AnimationClip::kPositionChannel.size() + 1)
      continue;
    const int axis = name.back() - 'x';
    if (axis >= 0 && axis <= 2) rootChannels_.at(rootChannelCount_++) = {axis, int(i)};
  }
}

// Sends the events in (from, to], and those at `from` too at the start of a play or a loop, so
// that an event fires in the frame that reaches its time. False when a handler disabled or
// destroyed the animator or changed its state, which ends the step. A clip without events (most
// are) costs nothing here; before the first event the controller in use is put in `held`, as a
// handler may give this animator another one.
bool Animator::fireEvents(Ticks from, Ticks to, std::shared_ptr<const AnimatorController>& held) {
  const AnimationClip* c = clip_;
  if (c->events.empty()) return true;
  if (!held) held = controller_;
  const uint64_t play = plays_;
  const bool withStart = std::exchange(atStart_, false);
  for (const AnimationEvent& e : c->events) {
    if (e.time > to || e.time < from || (e.time == from && !withStart)) continue;
    scene().sendAnimationEvent(object(), e.function);
    if (!alive() || !isActiveAndEnabled() || plays_ != play) return false;
  }
  return true;
}

void Animator::applyRootOffset() {
  const AnimationClip* c = clip_;
  if (!c) return;
  vec3 position = rootStart_;
  const float seconds = float(toSeconds(time_));
  for (size_t i = 0; i < rootChannelCount_; ++i) {
    const auto [axis, channel] = rootChannels_.at(i);
    position[axis] += c->channels.at(size_t(channel)).second.evaluate(seconds);
  }
  transform().setLocalPosition(position);
}

void Animator::advance(Ticks dt) {
  if (!controller_ || dt <= 0) return;
  const AnimatorController* controller = controller_.get();
  std::shared_ptr<const AnimatorController> held;  // from the first event on
  if (state_ < 0) enter(controller->defaultState());

  // At most one transition a frame, the first in the asset's order whose trigger is set. Most
  // frames have none set, and then neither the triggers nor the transitions are looked at.
  if (maybeTriggered_) {
    for (const AnimatorController::Transition& t : controller->transitions()) {
      if (t.from && *t.from != state_) continue;
      if (!triggers_.at(size_t(t.trigger))) continue;
      triggers_.at(size_t(t.trigger)) = 0;
      const int variant = t.variantBy ? integers_.at(size_t(*t.variantBy)) : 0;
      if (variant < 0 || size_t(variant) >= t.to.size())
        throw std::out_of_range(controller->name() + ": " + controller->integers().at(size_t(*t.variantBy)) +
                                " = " + std::to_string(variant) + " picks none of " +
                                std::to_string(t.to.size()) + " states");
      enter(t.to.at(size_t(variant)));
      break;
    }
    maybeTriggered_ = triggers_.contains(1);
  }

  Ticks remaining = dt;
  // A long frame may run through several loops or follow-on states; the bound only guards
  // against a chain of very short clips.
  for (int step = 0; remaining > 0 && step < 64; ++step) {
    const AnimatorController::State& state = controller->states().at(size_t(state_));
    const AnimationClip& c = controller->clips().at(size_t(state.clip));
    const Ticks end = time_ + remaining;
    if (end < c.length) {
      if (!fireEvents(time_, end, held)) return;
      time_ = end;
      remaining = 0;
    } else if (c.loop) {
      if (!fireEvents(time_, c.length, held)) return;
      remaining = end - c.length;
      time_ = 0;
      atStart_ = true;
    } else {
      if (!ended_ && !fireEvents(time_, c.length, held)) return;
      ended_ = true;
      time_ = c.length;
      remaining = state.next ? end - c.length : 0;
      if (state.next) enter(*state.next);
    }
  }
  if (rootChannelCount_ > 0) applyRootOffset();
}

}  // namespace engine
